// Opens the real devices on an SDL window: the window's renderer and the
// mixer, or silence when there is no audio device.
#pragma once

#include "engine/devices.h"

namespace gw {

class Clock;

class SdlDeviceFactory final : public DeviceFactory {
public:
    explicit SdlDeviceFactory(Clock& clock) : clock_(clock) {}
    // window is an SDL window id.
    std::optional<Devices> Open(std::int32_t window, bool fullScreen) override;

private:
    Clock& clock_;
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
