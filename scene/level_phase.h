// Where a level in play stands. A frame can raise several at once (the hero
// dies as the clock runs out); the later one in this list wins.
#pragma once

#include <cstdint>

namespace gw {

enum class LevelPhase : std::uint8_t {
    Playing,
    LevelComplete,  // the message runs, then the next level
    TimeOver,       // the message runs, then a life is lost
    Dying,          // the hero sinks, then a life is lost
    GameOver,       // the picture stands, then the game ends
};

// Moves to `next` unless a phase that wins over it is already under way.
constexpr LevelPhase Raised(LevelPhase now, LevelPhase next) {
    return next > now ? next : now;
}

}  // namespace gw
