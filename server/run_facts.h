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

struct RunFacts {
    std::uint32_t frames = 0;
    // Of the game's clock, from the first frame to the last.
    std::int64_t playMilliseconds = 0;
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
