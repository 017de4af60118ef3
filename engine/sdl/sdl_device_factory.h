// Opens the real devices on an SDL window: the window's renderer and the
// mixer, or silence when there is no audio device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/devices.h"
#include "engine/sdl/gl_probe.h"
#include "platform/frame_rate.h"

namespace gw {

class Clock;

class SdlDeviceFactory final : public DeviceFactory {
public:
    // framesPerSecond: the game's pacing, kept whatever the display's refresh.
    // Starts the OpenGL probe unless SDL_RENDER_DRIVER names the renderer:
    // make the factory before SDL's video starts. With an answer kept from
    // an earlier start, the window uses that one and the probe only
    // refreshes it for the next start.
    explicit SdlDeviceFactory(Clock& clock, int framesPerSecond = kFramesPerSecond);
    ~SdlDeviceFactory() override;
    // window is an SDL window id.
    std::optional<Devices> Open(std::int32_t window, bool fullScreen) override;

private:
    Clock& clock_;
    int framesPerSecond_;
    const std::string& GlRenderer();

    GlRendererProbe glProbe_;
    std::filesystem::path answerFile_;
    std::string stackKey_;
    std::optional<std::string> keptAnswer_;
};

// Draws into memory, without a display: for screenshots of headless runs.
class SurfaceDeviceFactory final : public DeviceFactory {
public:
    explicit SurfaceDeviceFactory(Clock& clock) : clock_(clock) {}
    std::optional<Devices> Open(std::int32_t window, bool fullScreen) override;

private:
    Clock& clock_;
};

}  // namespace gw
