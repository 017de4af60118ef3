// The program's whole life: data files, window parameters, the frame loop,
// and "play.url" handed to the desktop on every way out.
#pragma once

#include "app/frame_loop.h"

namespace gw {

// Returns the process exit status: 0, or 1 when no window could be opened.
int RunGame(GameContext& game, const FrameLoopHooks& hooks = {});

}  // namespace gw
