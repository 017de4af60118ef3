/*
 * Replaces graphics and sound hardware with bookkeeping. The render device hands out texture ids,
 * collects the quads drawn between BeginFrame and EndFrame, and then publishes them as lastFrame.
 * The audio device keeps just the length of each sound, and works out from the clock whether a
 * voice would still be heard. The factory creates both, gives them to the caller and keeps plain
 * pointers to them for inspection.
 */
#include "engine/null/null_devices.h"

#include <array>
#include <fstream>

#include "engine/core/image_probe.h"
#include "engine/core/wav_file.h"
#include "platform/clock.h"

namespace gw {

std::optional<DeviceTexture> NullRenderDevice::LoadTexture(std::span<const std::uint8_t> encoded, bool) {
    // Only the size is read from the encoded picture; one whose size can't be found fails to load.
    auto size = ProbeImageSize(encoded);
    if (!size) return std::nullopt;
    ++liveTextures;
    return DeviceTexture{nextId_++, size->width, size->height};
}

std::optional<DeviceTexture> NullRenderDevice::CreateTexture(const ImageRGBA& image) {
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    ++liveTextures;
    return DeviceTexture{nextId_++, image.width, image.height};
}

void NullRenderDevice::DestroyTexture(int) {
    // The id is not checked, so liveTextures is right only if each texture is destroyed once.
    --liveTextures;
}

void NullRenderDevice::BeginFrame() {
    building_.clear();
}
void NullRenderDevice::Draw(const QuadDraw& quad) {
    building_.push_back(quad);
}

void NullRenderDevice::EndFrame() {
    // Swapping keeps the reserved room of both vectors. building_ then holds the frame before,
    // until BeginFrame clears it.
    lastFrame.swap(building_);
    ++frames;
}

int NullAudioDevice::LoadSound(std::span<const std::uint8_t> wav) {
    auto info = ParseWav(wav);
    if (!info) return 0;
    int id = next_++;
    // The length in whole milliseconds: 1.5 seconds is stored as 1500.
    sounds_[id] = static_cast<std::uint32_t>(info->Seconds() * 1000.0);
    return id;
}

int NullAudioDevice::StreamSound(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return 0;
    std::array<std::uint8_t, 4096> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // The head may be shorter than 4096 bytes for a small file, so gcount gives its true length;
    // the file's full size goes along because the head alone doesn't show it.
    const auto info = ParseWavHead(std::span(head.data(), static_cast<std::size_t>(in.gcount())), size);
    if (!info) return 0;
    int id = next_++;
    sounds_[id] = static_cast<std::uint32_t>(info->Seconds() * 1000.0);
    return id;
}

int NullAudioDevice::CreateVoice(int sound) {
    if (!sounds_.count(sound)) return 0;
    // Sounds and voices draw from one counter, so no number names both.
    int id = next_++;
    voices_[id] = Voice{sound};
    return id;
}

void NullAudioDevice::Play(int voice, int loops) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.started = true;
    // Any count but 0 is treated as endless: after Play with 3 or -1 the voice counts as playing
    // until Stop.
    it->second.looping = loops != 0;
    it->second.startTick = clock_.TickCount();
    ++it->second.plays;
}

void NullAudioDevice::Stop(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.started = false;
}

bool NullAudioDevice::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.started) return false;
    if (it->second.looping) return true;
    // Checked with count first, since the index operator would add an entry for a freed sound. A
    // freed sound has length 0 and so is over at once. A sound of 1500 ms started at tick 1000
    // plays up to tick 2499.
    auto length = sounds_.count(it->second.sound) ? sounds_[it->second.sound] : 0u;
    return clock_.TickCount() - it->second.startTick < length;
}

void NullAudioDevice::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

std::optional<Devices> NullDeviceFactory::Open(std::int32_t, bool) {
    if (fail) return std::nullopt;
    ++opens;
    Devices d;
    auto r = std::make_unique<NullRenderDevice>();
    auto a = std::make_unique<NullAudioDevice>(clock_);
    // These pointers do not own the devices and are valid only while the caller keeps the returned
    // Devices.
    render = r.get();
    audio = a.get();
    d.render = std::move(r);
    d.audio = std::move(a);
    return d;
}

}  // namespace gw
