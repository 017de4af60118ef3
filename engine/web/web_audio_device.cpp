/*
 * Hands sounds and voices to the page under ids this class chooses. One counter numbers both,
 * starting at 1, so 0 can mean failure. sounds_ and voices_ record which ids are live, and calls
 * for other ids stop here instead of reaching the page.
 */
#include "engine/web/web_audio_device.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log.h"
#include "platform/web/page_calls.h"

namespace gw {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(const WebOutput& output) {
    if (!gw_audio_open()) {
        LogLine("no WebAudio in this browser; playing silently");
        return nullptr;
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice(output));
}

WebAudioDevice::~WebAudioDevice() {
    for (const auto& [voice, sound] : voices_) gw_audio_destroy_voice(voice);
}

int WebAudioDevice::LoadSound(std::span<const std::uint8_t> wav) {
    if (wav.empty()) return 0;
    // The id is returned without waiting for a decoding result, so it does not show that the
    // browser could decode the bytes.
    const int id = next_++;
    gw_audio_load(id, wav.data(), static_cast<int>(wav.size()));
    sounds_.insert(id);
    return id;
}

int WebAudioDevice::StreamSound(const std::filesystem::path& file) {
    std::filesystem::path encoded = file;
    // "theme.wav" is read as "theme.ogg". A missing file gives 0 here, an empty one gives 0 in
    // LoadSound.
    encoded.replace_extension(".ogg");
    std::ifstream in(encoded, std::ios::binary);
    if (!in) return 0;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return LoadSound(bytes);
}

void WebAudioDevice::FreeSound(int sound) {
    // erase returns 0 for an unknown id, so freeing twice reaches the page once.
    if (sounds_.erase(sound)) gw_audio_free(sound);
}

int WebAudioDevice::CreateVoice(int sound) {
    if (!sounds_.count(sound)) return 0;
    const int id = next_++;
    gw_audio_voice(id, sound);
    voices_[id] = sound;
    return id;
}

void WebAudioDevice::DestroyVoice(int voice) {
    if (voices_.erase(voice)) gw_audio_destroy_voice(voice);
}

void WebAudioDevice::Play(int voice, int loops) {
    // Unheard, effects are skipped; the music (endless) still follows the
    // game, so the right one plays when the game is heard again.
    if (!output_.sound && loops >= 0) return;
    // Any negative count becomes -1, the endless case.
    if (voices_.count(voice)) gw_audio_play(voice, loops < 0 ? -1 : loops);
}

void WebAudioDevice::Stop(int voice) {
    if (voices_.count(voice)) gw_audio_stop(voice);
}

bool WebAudioDevice::IsPlaying(int voice) {
    return voices_.count(voice) && gw_audio_playing(voice) != 0;
}

void WebAudioDevice::SetVolume(int voice, float volume) {
    if (voices_.count(voice)) gw_audio_volume(voice, volume);
}

}  // namespace gw
