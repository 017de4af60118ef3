// Sounds through the browser's WebAudio: the browser decodes every sound
// (WAV, and the music the build encoded for the web), and every voice is a
// buffer source of its own with a gain. A voice asked to play before its
// sound is decoded starts when it is.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "engine/devices.h"
#include "engine/web/web_device_factory.h"

namespace gw {

class WebAudioDevice final : public AudioDevice {
public:
    // Nothing when the page has no WebAudio; the game then plays silently.
    // Plays no new effect while `output` says so.
    static std::unique_ptr<WebAudioDevice> Open(const WebOutput& output);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    int LoadSound(std::span<const std::uint8_t> wav) override;
    // The music: "x.wav" is packed for the page as "x.ogg" beside it.
    int StreamSound(const std::filesystem::path& file) override;
    void FreeSound(int sound) override;
    int CreateVoice(int sound) override;
    void DestroyVoice(int voice) override;
    void Play(int voice, int loops) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, float volume) override;

private:
    explicit WebAudioDevice(const WebOutput& output) : output_(output) {}
    const WebOutput& output_;
    std::set<int> sounds_;
    std::map<int, int> voices_;  // voice -> its sound
    int next_ = 1;
};

}  // namespace gw
