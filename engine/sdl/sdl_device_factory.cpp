/*
 * Pairs a render device with an audio device, for an SDL window or for memory. The SDL factory
 * starts the OpenGL probe and reads the kept answer when constructed, Open passes that answer to
 * the renderer, and the destructor stores a newer one if it differs.
 */
#include "engine/sdl/sdl_device_factory.h"

#include <SDL.h>

#include "engine/null/null_devices.h"
#include "engine/sdl/gl_answer_cache.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_render_device.h"

namespace gw {

SdlDeviceFactory::SdlDeviceFactory(Clock& clock, int framesPerSecond)
    : clock_(clock), framesPerSecond_(framesPerSecond) {
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) return;
    const EnvironmentValue environment = [](const char* name) { return SDL_getenv(name); };
    answerFile_ = GlAnswerCacheFile(environment);
    stackKey_ = GlStackKey(environment);
    keptAnswer_ = ReadGlAnswer(answerFile_, stackKey_);
    glProbe_.Start(keptAnswer_.has_value());
}

SdlDeviceFactory::~SdlDeviceFactory() {
    if (!keptAnswer_) return;
    // A game closed before the probe answered keeps the old answer.
    if (auto fresh = glProbe_.ResultIfDone(); fresh && *fresh != *keptAnswer_)
        WriteGlAnswer(answerFile_, stackKey_, *fresh);
}

// The first answer stays in keptAnswer_, so later windows get the same string, and the returned
// reference lasts as long as the factory.
const std::string& SdlDeviceFactory::GlRenderer() {
    if (keptAnswer_) return *keptAnswer_;
    keptAnswer_ = glProbe_.Result();
    // A probe that timed out said nothing worth keeping.
    if (glProbe_.ResultIfDone()) WriteGlAnswer(answerFile_, stackKey_, *keptAnswer_);
    return *keptAnswer_;
}

std::optional<Devices> SdlDeviceFactory::Open(std::int32_t window, bool) {
    SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(window));
    if (!w) return std::nullopt;
    Devices d;
    d.render = SdlRenderDevice::ForWindow(w, framesPerSecond_, GlRenderer());
    // A missing renderer fails the whole call, before any audio is opened; missing audio only
    // brings in the silent device.
    if (!d.render) return std::nullopt;
    d.audio = SdlAudioDevice::Open();
    if (!d.audio) d.audio = std::make_unique<NullAudioDevice>(clock_);
    return d;
}

// Both arguments are ignored, since no window is involved.
std::optional<Devices> SurfaceDeviceFactory::Open(std::int32_t, bool) {
    Devices d;
    d.render = SdlRenderDevice::ForSurface();
    if (!d.render) return std::nullopt;
    d.audio = std::make_unique<NullAudioDevice>(clock_);
    return d;
}

}  // namespace gw
