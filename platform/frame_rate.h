// The game is made for 75 frames a second: its timers count frames, the
// window paces to it, and the headless runner and the checker step their
// clocks by it.
#pragma once

#include <cstdint>

namespace gw {

inline constexpr int kFramesPerSecond = 75;
inline constexpr std::int64_t kFrameMicros = 1'000'000 / kFramesPerSecond;

// Where frame `frame` of a game at the nominal rate begins, in microseconds
// after its first: exact, so a long game does not drift.
constexpr std::int64_t FrameStartMicros(std::int64_t frame) {
    return frame * 1'000'000 / kFramesPerSecond;
}

}  // namespace gw
