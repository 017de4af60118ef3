/*
 * Answers from its arguments alone and keeps no state, so the caller must apply the result.
 */
#include "engine/sdl/renderer_choice.h"

#include <array>

namespace gw {

RendererPick ChooseRenderer(std::string_view askedDriver, std::string_view glRenderer) {
    if (!askedDriver.empty()) return RendererPick::AsCreated;
    constexpr std::array<std::string_view, 3> kCpuRasterisers{"llvmpipe", "softpipe", "swrast"};
    // Matches a substring, because Mesa adds details after the rasteriser's name.
    for (std::string_view name : kCpuRasterisers)
        if (glRenderer.find(name) != std::string_view::npos) return RendererPick::Software;
    return RendererPick::AsCreated;
}

// 75 Hz passes for 70 frames a second, 60 Hz does not.
bool WantVsync(int refreshHz, int framesPerSecond) {
    return refreshHz > 0 && framesPerSecond > 0 && refreshHz >= framesPerSecond;
}

}  // namespace gw
