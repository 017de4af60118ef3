#include "engine/sdl/sdl_device_factory.h"

#include <SDL.h>

#include "engine/null/null_devices.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_render_device.h"

namespace gw {

SdlDeviceFactory::SdlDeviceFactory(Clock& clock, int framesPerSecond)
    : clock_(clock), framesPerSecond_(framesPerSecond) {
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (!asked || !*asked) glProbe_.Start();
}

std::optional<Devices> SdlDeviceFactory::Open(std::int32_t window, bool) {
    SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(window));
    if (!w) return std::nullopt;
    Devices d;
    d.render = SdlRenderDevice::ForWindow(w, framesPerSecond_, glProbe_.Result());
    if (!d.render) return std::nullopt;
    d.audio = SdlAudioDevice::Open();
    if (!d.audio) d.audio = std::make_unique<NullAudioDevice>(clock_);
    return d;
}

std::optional<Devices> SurfaceDeviceFactory::Open(std::int32_t, bool) {
    Devices d;
    d.render = SdlRenderDevice::ForSurface();
    if (!d.render) return std::nullopt;
    d.audio = std::make_unique<NullAudioDevice>(clock_);
    return d;
}

}  // namespace gw
