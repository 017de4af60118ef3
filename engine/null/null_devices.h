// Devices that draw and play nothing: for tests and the headless runner.
// They keep enough state for tests to see what the game asked for.
#pragma once

#include <map>
#include <vector>

#include "engine/devices.h"

namespace gw {

class Clock;

class NullRenderDevice final : public RenderDevice {
public:
    // Room for the busiest frame up front, so drawing never allocates in play.
    NullRenderDevice() {
        building_.reserve(kQuadsReserved);
        lastFrame.reserve(kQuadsReserved);
    }
    std::optional<DeviceTexture> LoadTexture(std::span<const std::uint8_t> encoded, bool smooth) override;
    std::optional<DeviceTexture> CreateTexture(const ImageRGBA& image) override;
    void DestroyTexture(int id) override;
    void BeginFrame() override;
    void Draw(const QuadDraw& quad) override;
    void ApplyLight(float r, float g, float b) override {
        lightR = r;
        lightG = g;
        lightB = b;
        quadsLit = static_cast<int>(building_.size());
    }
    void EndFrame() override;
    void Wipe(float, float, float) override {}
    bool ReadFrame(ImageRGBA&) override { return false; }

    int liveTextures = 0, frames = 0;
    std::vector<QuadDraw> lastFrame;  // the quads of the last finished frame
    float lightR = 1, lightG = 1, lightB = 1;
    int quadsLit = 0;  // quads drawn before the light of the last frame

private:
    static constexpr std::size_t kQuadsReserved = 8192;
    std::vector<QuadDraw> building_;
    int nextId_ = 1;
};

// Voices play for the length of their sound, measured on the given clock.
class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Clock& clock) : clock_(clock) {}
    int LoadSound(std::span<const std::uint8_t> wav) override;
    // Only the length counts here, so the music's samples stay on the disk:
    // reading them was most of a verifier's start.
    int StreamSound(const std::filesystem::path& file) override;
    void FreeSound(int sound) override { sounds_.erase(sound); }
    int CreateVoice(int sound) override;
    void DestroyVoice(int voice) override { voices_.erase(voice); }
    void Play(int voice, int loops) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, float volume) override;

    struct Voice {
        int sound = 0;
        bool started = false, looping = false;
        std::uint32_t startTick = 0;
        float volume = 1;
        int plays = 0;
    };
    const Voice* FindVoice(int voice) const;

private:
    Clock& clock_;
    std::map<int, std::uint32_t> sounds_;  // sound -> length in ms
    std::map<int, Voice> voices_;
    int next_ = 1;
};

class NullDeviceFactory final : public DeviceFactory {
public:
    explicit NullDeviceFactory(Clock& clock) : clock_(clock) {}
    std::optional<Devices> Open(std::int32_t window, bool fullScreen) override;

    // The devices of the engine now open (null while closed).
    NullRenderDevice* render = nullptr;
    NullAudioDevice* audio = nullptr;
    int opens = 0;
    bool fail = false;

private:
    Clock& clock_;
};

}  // namespace gw
