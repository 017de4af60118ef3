// Every sound handle is a voice of its own: one SDL_mixer channel each.
// Streamed sounds (the music) share SDL_mixer's one music stream: starting
// one stops the other, as the game never plays two at once.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/devices.h"

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace gw {

class SdlAudioDevice final : public AudioDevice {
public:
    // Nothing when no audio device can be opened; the game then plays silently.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int LoadSound(std::span<const std::uint8_t> wav) override;
    int StreamSound(const std::filesystem::path& file) override;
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
        Mix_Chunk* chunk = nullptr;  // or a stream:
        Mix_Music* music = nullptr;
        int channel = -1;
        int volume = 128;  // the stream's, applied when it starts
    };
    std::map<int, Mix_Chunk*> chunks_;
    std::map<int, Mix_Music*> streams_;
    int streamVoice_ = 0;  // the voice that last started the music stream
    std::map<int, Voice> voices_;
    std::vector<int> freeChannels_;
    int channels_ = 0;
    int next_ = 1;
};

}  // namespace gw
