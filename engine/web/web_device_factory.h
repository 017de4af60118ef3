// Opens the browser's devices on the page's canvas: WebGL and WebAudio, or
// silence when the page has no WebAudio.
#pragma once

#include "engine/devices.h"

namespace gw {

class Clock;

class WebDeviceFactory final : public DeviceFactory {
public:
    // canvas: a CSS selector of the page's canvas, kept for the run.
    WebDeviceFactory(Clock& clock, const char* canvas) : clock_(clock), canvas_(canvas) {}
    std::optional<Devices> Open(std::int32_t window, bool fullScreen) override;

private:
    Clock& clock_;
    const char* canvas_;
};

}  // namespace gw
