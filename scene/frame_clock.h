// The frame time: FrameFactor is the last frame's length over 1/75 s, from
// the performance counter, or from the tick count when the counter's step is
// not believable.
#pragma once

namespace gw {

class GameContext;

// Scene construction calls this in every initialise phase: the counter's
// period and a first reading, so the first frame measures from here.
void StartFrameClock(GameContext& game);
// Step one of every frame.
void MeasureFrameTime(GameContext& game);

}  // namespace gw
