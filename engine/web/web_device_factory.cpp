/*
 * Pairs a WebGL renderer with WebAudio or a silent device; only a missing renderer makes Open
 * fail.
 */
#include "engine/web/web_device_factory.h"

#include "engine/null/null_devices.h"
#include "engine/web/web_audio_device.h"
#include "engine/web/webgl_render_device.h"

namespace gw {

std::optional<Devices> WebDeviceFactory::Open(std::int32_t, bool) {
    Devices d;
    d.render = WebGlRenderDevice::ForCanvas(canvas_, output_);
    if (!d.render) return std::nullopt;
    // The device keeps a reference to output_, so the factory must outlive it.
    d.audio = WebAudioDevice::Open(output_);
    if (!d.audio) d.audio = std::make_unique<NullAudioDevice>(clock_);
    return d;
}

}  // namespace gw
