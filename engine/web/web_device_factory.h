// Opens the browser's devices on the page's canvas: WebGL and WebAudio, or
// silence when the page has no WebAudio.
#pragma once

#include "engine/devices.h"

namespace gw {

class Clock;

// What the opened devices put out, changed between frames: a watched run
// played fast to a frame neither draws nor sounds its effects on the way.
struct WebOutput {
    bool draw = true;
    bool sound = true;
};

class WebDeviceFactory final : public DeviceFactory {
public:
    // canvas: a CSS selector of the page's canvas, kept for the run.
    WebDeviceFactory(Clock& clock, const char* canvas) : clock_(clock), canvas_(canvas) {}
    std::optional<Devices> Open(std::int32_t window, bool fullScreen) override;
    // Read by every device this factory opens.
    WebOutput& Output() { return output_; }

private:
    Clock& clock_;
    const char* canvas_;
    WebOutput output_;
};

}  // namespace gw
