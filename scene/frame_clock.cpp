/*
 * StartFrameClock sets the counter's period and first reading, and MeasureFrameTime then turns the
 * step since the last reading into FrameFactor.
 */
#include "scene/frame_clock.h"

#include <cmath>

#include "actors/rules.h"
#include "scene/game_context.h"

namespace gw {

void StartFrameClock(GameContext& game) {
    const std::int64_t frequency = game.clock.PerformanceFrequency();
    // Without a usable frequency every step reads as zero and the tick
    // count takes over.
    game.CounterPeriod = frequency > 0 ? 1.0 / static_cast<double>(frequency) : 0.0;
    game.LastCounter = game.clock.PerformanceCounter();
}

void MeasureFrameTime(GameContext& game) {
    const std::uint32_t tick = game.clock.TickCount();
    const std::int64_t counter = game.clock.PerformanceCounter();
    double dt = static_cast<double>(counter - game.LastCounter) * game.CounterPeriod;
    game.LastCounter = counter;
    // The unsigned difference survives the tick count's wrap: from 0xFFFFFFF6 to 6 is 16 ms.
    if (std::fabs(dt) > 1.0 || std::fabs(dt) < 0.000001)
        dt = static_cast<double>(static_cast<std::uint32_t>(tick - game.LastTick)) * 0.001;
    game.FrameFactor = dt / kNominalFrame;
    // Kept up to date even when the counter was used, so a later fallback spans one frame only.
    game.LastTick = tick;
}

}  // namespace gw
