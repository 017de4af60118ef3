// The headless runner's soak: the autoplay player at the keys, and what the
// run is judged by afterwards: resident memory sampled every 1,000 frames,
// the difficulty/level pairs actually played, and the longest time the game
// kept the player out of play.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/headless/autoplay.h"

namespace gw {

class GameContext;

class SoakRun {
public:
    SoakRun(std::uint64_t seed, long frames);

    // Before the run phase of `frame`: reads the game, presses the keys.
    // False when the game refused a start request.
    bool BeforeFrame(long frame, GameContext& game);

    // Writes the summary through the log line, as "soak: ..."; false when a
    // check failed. Memory is checked only when asked: a sanitizer's
    // quarantine grows it on purpose.
    bool Report(bool checkMemory) const;

private:
    struct Sample {
        long frame;
        long kilobytes;
    };
    void Count(long frame, const GameContext& game);

    Autoplay player_;
    long frames_;
    std::vector<Sample> samples_;  // reserved for the whole run
    std::array<long, Autoplay::kTypes * Autoplay::kLevels> playedFrames_{};
    long beyondLastLevel_ = 0;  // frames played past level 30
    long levelsEntered_ = 0;
    int lastType_ = 0, lastLevel_ = 0;
    std::array<long, 256> entered_{};  // times each state was entered
    long firstPlayFrame_ = 0;
    long awaySince_ = 0;  // first frame of the current stretch out of play, or 0
    long longestAway_ = 0;
    std::uint8_t lastState_ = 0;
};

}  // namespace gw
