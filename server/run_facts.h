// What a run says of itself, read before anything of it is kept: a sent
// body that is no whole, well-formed run of a believable length is refused
// at the door, and the check of one that is gets a CPU budget from its
// length. Reads through the game's own run reader, so it follows its format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::scores {

// A step of the game's clock between two frames with its window shown is
// 13 ms in play. The frame that builds a level is longer: 1.2 s was seen
// for a first level in Xvfb on a busy machine. Longer than this, a step is a
// stall no machine makes: the game was stopped (its window hidden, a
// display switch) or its clock was moved.
inline constexpr std::int64_t kLongestPlainStepMilliseconds = 10'000;
// Steps longer than kStallMilliseconds with the window shown are the
// builds of levels: all of them together may take this much a level
// played. So a clock cannot be slowed through a game and then caught up in
// a few long steps.
inline constexpr std::int64_t kStallMilliseconds = 1000;
inline constexpr std::int64_t kStallsPerLevelMilliseconds = 5000;

struct RunFacts {
    std::uint32_t frames = 0;
    // Of the game's clock, from the first frame to the last, but no more
    // than its frames can take at 75 a second.
    std::int64_t playMilliseconds = 0;
    // Of each of the game's two clocks (its tick and its counter), every
    // forward step from one frame's first reading to the next summed, from
    // the header's last reading to the last frame's.
    std::int64_t tickMilliseconds = 0;
    std::int64_t counterMilliseconds = 0;
    // The longest step of either clock between a frame and the one before,
    // where neither holds a window message or an engine restart (several
    // counter readings), and the frame (1-based) it ends at.
    std::int64_t longestPlainStep = 0;
    std::uint32_t longestPlainStepFrame = 0;
    // Those of them longer than kStallMilliseconds, summed; and the levels
    // the game played, from its first to the last it reached.
    std::int64_t stalledMilliseconds = 0;
    std::int32_t levelsPlayed = 1;
    // As the header says.
    std::int32_t level = 1;
    std::uint64_t simulation = 0;  // the version of the game code that recorded it
    std::uint64_t generator = 0;
    std::uint8_t flags = 0;
    std::string attempt;
};

struct RunInspection {
    std::optional<RunFacts> facts;
    std::string problem;  // why not, for the sender
};

RunInspection InspectRun(std::string_view bytes);

// The most CPU a check of such a run may take: a hundredth of its play
// time, at least `floor`, at most `ceiling`.
std::int64_t CheckBudgetMicroseconds(const RunFacts& facts, std::int64_t floor, std::int64_t ceiling);

}  // namespace gw::scores
