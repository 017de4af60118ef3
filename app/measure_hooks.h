// What the measurements under bench/ ask of the real binary; off unless the
// environment asks, so a player's run has no hooks at all.
//   GRAVEWAKE_MARK_MENU=1         one line on stderr at the first main-menu frame:
//                                 "gravewake: first menu frame <CLOCK_REALTIME ns>"
//   GRAVEWAKE_START="TYPE LEVEL"  once the menus have faded in, that game starts, and
//                                 "gravewake: started type TYPE level LEVEL" says so
#pragma once

#include "app/frame_loop.h"

namespace gw {

FrameLoopHooks MeasureHooksFromEnvironment(GameContext& game);

}  // namespace gw
