#include "scene/frame_clock.h"

#include <cmath>

#include "actors/rules.h"
#include "scene/game_context.h"

namespace gw {

void StartFrameClock(GameContext& game) {
    const std::int64_t frequency = game.clock.PerformanceFrequency();
    // Without a usable frequency every step reads as zero and the tick
    // count takes over.
    game.CounterPeriod = frequency > 0 ? 1.0L / static_cast<long double>(frequency) : 0.0L;
    game.LastCounter = game.clock.PerformanceCounter();
}

void MeasureFrameTime(GameContext& game) {
    const std::uint32_t tick = game.clock.TickCount();
    const std::int64_t counter = game.clock.PerformanceCounter();
    long double dt = static_cast<long double>(counter - game.LastCounter) * game.CounterPeriod;
    game.LastCounter = counter;
    if (std::fabs(dt) > 1.0L || std::fabs(dt) < 0.000001L)
        dt = static_cast<long double>(static_cast<std::uint32_t>(tick - game.LastTick)) * 0.001L;
    game.FrameFactor = dt / kNominalFrame;
    game.LastTick = tick;
}

}  // namespace gw
