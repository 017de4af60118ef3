// Sounds and printed text.
#include "engine/core/engine_core.h"
#include "engine/core/wav_file.h"
#include "engine/engine.h"
#include "platform/game_paths.h"
#include "platform/log.h"

namespace gw {

namespace {

// Music runs to minutes, tens of megabytes decoded: played from the file.
constexpr std::uintmax_t kStreamFrom = 4u << 20;

// Returns 0 when the sound should be loaded whole or has no path, and iSoundCreate then reads it
// through ReadGameFile. The limit is 4 * 1024 * 1024 = 4194304 bytes: a file of exactly that size
// is streamed, one byte less is not.
int StreamedSound(const GamePaths& paths, AudioDevice& audio, std::string_view wavFile) {
    const auto path = paths.Resolve(wavFile);
    if (!path) return 0;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    // A build may keep a long sound only in an encoding of its own beside
    // the WAV's name (the browser's music): its device finds it there.
    if (!ec && size < kStreamFrom) return 0;
    return audio.StreamSound(*path);
}

}  // namespace

// Handles for the same file share one device sound, counted in soundData, while each handle has a
// voice of its own and so plays, stops and sets its volume independently. The key is the path as
// given, so two spellings of one file load it twice.
std::int32_t Engine::iSoundCreate(std::string_view wavFile, int) {
    if (!core_->open || !core_->devices.audio) return 0;
    if (core_->bare) return core_->sounds.Skip();
    AudioDevice& audio = *core_->devices.audio;
    std::string key(wavFile);
    auto it = core_->soundData.find(key);
    if (it == core_->soundData.end()) {
        int device = StreamedSound(core_->paths, audio, wavFile);
        if (!device) {
            auto bytes = core_->ReadGameFile(wavFile, "sound");
            if (!bytes) return 0;
            // Parsed only to tell a damaged file from a device failure and log it; the device gets
            // the raw bytes.
            if (!ParseWav(*bytes)) {
                LogLine("damaged sound \"%s\"", key.c_str());
                return 0;
            }
            device = audio.LoadSound(*bytes);
        }
        if (!device) return 0;
        it = core_->soundData.emplace(key, SoundData{device, 0}).first;
    }
    int voice = audio.CreateVoice(it->second.device);
    if (!voice) return 0;
    // Counted only once the voice exists, so a failed voice adds no reference that no handle would
    // give back.
    ++it->second.refs;
    return core_->sounds.Add(SoundRecord{key, voice});
}

// The voice goes before the sound it plays, and the record goes last because its path is needed to
// find the shared data. With two handles on one file the first call takes refs from 2 to 1 and
// keeps the sound; the second reaches 0 and frees it.
void Engine::iSoundDestroy(std::int32_t sound) {
    SoundRecord* s = core_->sounds.Find(sound);
    if (!s || !core_->devices.audio) return;
    core_->devices.audio->DestroyVoice(s->voice);
    auto it = core_->soundData.find(s->path);
    if (it != core_->soundData.end() && --it->second.refs <= 0) {
        core_->devices.audio->FreeSound(it->second.device);
        core_->soundData.erase(it);
    }
    core_->sounds.Remove(sound);
}

// Starts the voice even if it is already playing. Any negative loop count becomes -1, so -5 is
// passed as -1 and 3 stays 3.
void Engine::iSoundPlayNow(std::int32_t sound, int loop) {
    if (SoundRecord* s = core_->sounds.Find(sound))
        core_->devices.audio->Play(s->voice, loop < 0 ? -1 : loop);
}

void Engine::iSoundPlay(std::int32_t sound, int loop) {
    SoundRecord* s = core_->sounds.Find(sound);
    // A sound still playing is left alone, and its loop count does not change either.
    if (s && !core_->devices.audio->IsPlaying(s->voice))
        core_->devices.audio->Play(s->voice, loop < 0 ? -1 : loop);
}

void Engine::iSoundStop(std::int32_t sound, int) {
    if (SoundRecord* s = core_->sounds.Find(sound)) core_->devices.audio->Stop(s->voice);
}

void Engine::iSoundVolumeSet(std::int32_t sound, float volume) {
    if (SoundRecord* s = core_->sounds.Find(sound)) {
        // Kept in the record as given, so SoundVolume can answer without asking the device.
        s->volume = volume;
        core_->devices.audio->SetVolume(s->voice, volume);
    }
}

float Engine::SoundVolume(std::int32_t sound) const {
    const SoundRecord* s = core_->sounds.Find(sound);
    return s ? s->volume : 0.0f;
}

bool Engine::SoundIsPlaying(std::int32_t sound) const {
    const SoundRecord* s = core_->sounds.Find(sound);
    return s && core_->devices.audio->IsPlaying(s->voice);
}

// A font file carries both its picture and the data for using it. The picture becomes a texture
// under a "font:" key, and the rest stays in the record.
std::int32_t Engine::iFontCreate(std::string_view fontFile, std::int32_t) {
    if (!core_->open) return 0;
    if (core_->bare) return core_->fonts.Skip();
    auto bytes = core_->ReadGameFile(fontFile, "font");
    if (!bytes) return 0;
    auto file = ParseFontFile(*bytes);
    if (!file) {
        LogLine("damaged font \"%.*s\"", int(fontFile.size()), fontFile.data());
        return 0;
    }
    std::int32_t texture = core_->AddTexture("font:" + std::string(fontFile), file->png, true);
    if (!texture) return 0;
    FontRecord font;
    font.texture = texture;
    // The move must follow AddTexture, which reads the picture out of the file.
    font.file = std::move(*file);
    // The texture is made, so the encoded picture is no longer needed; clear alone would keep its
    // memory, hence shrink_to_fit.
    font.file.png.clear();
    font.file.png.shrink_to_fit();
    return core_->fonts.Add(std::move(font));
}

namespace {

// Queues one print and draws nothing. The current colour is copied into the item, so a later
// iPrintColorSet affects only later prints. A null position or scale, or an unknown font, drops
// the print.
void AddPrint(EngineCore& core, std::string_view text, const TFloat2* position, const TFloat2* scale,
              float factor, std::int32_t font, bool centred) {
    if (!position || !scale || !core.fonts.Find(font)) return;
    PrintItem item;
    item.font = font;
    item.colour = core.printColour;
    item.x = position->x;
    item.y = position->y;
    item.sx = scale->x;
    item.sy = scale->y;
    item.factor = factor;
    item.centred = centred;
    // Taken before the append: with 10 characters already held, a 4-character text gets start 10
    // and length 4. An offset stays right when the append moves the buffer, where a pointer would
    // not.
    item.textStart = core.printText.size();
    item.textLength = text.size();
    core.printText.append(text);
    core.prints.push_back(item);
}

}  // namespace

void Engine::iPrint(std::string_view text, const TFloat2* position, const TFloat2* scale, float factor,
                    std::int32_t font) {
    AddPrint(*core_, text, position, scale, factor, font, false);
}

void Engine::iPrintCentered(std::string_view text, const TFloat2* position, const TFloat2* scale,
                            float factor, std::int32_t font, int) {
    AddPrint(*core_, text, position, scale, factor, font, true);
}

void Engine::iPrintColorSet(float r, float g, float b, float a) {
    core_->printColour = {r, g, b, a};
}

void Engine::iPrintsHide() {
    // Both are cleared together, because the items index into the text.
    core_->prints.clear();
    core_->printText.clear();
}

void Engine::KeepPrints(bool keep) {
    core_->keepPrints = keep;
}

}  // namespace gw
