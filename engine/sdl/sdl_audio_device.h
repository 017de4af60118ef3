// Every sound handle is a voice of its own: one SDL_mixer channel each.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/devices.h"

struct Mix_Chunk;

namespace gw {

class SdlAudioDevice final : public AudioDevice {
public:
    // Nothing when no audio device can be opened; the game then plays silently.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int LoadSound(std::span<const std::uint8_t> wav) override;
    void FreeSound(int sound) override;
    int CreateVoice(int sound) override;
    void DestroyVoice(int voice) override;
    void Play(int voice, int loops) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, float volume) override;

private:
    SdlAudioDevice() = default;
    struct Voice {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };
    std::map<int, Mix_Chunk*> chunks_;
    std::map<int, Voice> voices_;
    std::vector<int> freeChannels_;
    int channels_ = 0;
    int next_ = 1;
};

}  // namespace gw
