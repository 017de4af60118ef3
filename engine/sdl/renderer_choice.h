// Which SDL renderer draws the window, and whether presents wait for the
// display: decided from what SDL and the driver report, without SDL here,
// so the decision can be tested as a table.
#pragma once

#include <string_view>

namespace gw {

enum class RendererPick {
    AsCreated,  // what SDL made: the accelerated renderer, or the one SDL_RENDER_DRIVER names
    Software,   // SDL's own software renderer
};

// askedDriver: SDL_RENDER_DRIVER ("" when unset); glRenderer: GL_RENDERER of
// the accelerated renderer SDL made ("" when it is not OpenGL). OpenGL on a
// CPU rasteriser (Mesa's llvmpipe, softpipe, swrast) costs about twice SDL's
// own software renderer for the game's unscaled copies; a name the player
// gave always wins.
RendererPick ChooseRenderer(std::string_view askedDriver, std::string_view glRenderer);

// Vsync only where a present never waits longer than a frame of the game's
// own pacing; at 60 Hz it would hold the game to 60 frames a second.
// refreshHz 0 means unknown.
bool WantVsync(int refreshHz, int framesPerSecond);

}  // namespace gw
