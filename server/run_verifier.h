// Plays a run again in a child process: the game's own headless verifier,
// under limits of CPU time and memory, so a hostile run can at worst end
// the child that plays it.
#pragma once

#include <cstdint>
#include <string>

#include "server/run_queue.h"

namespace gw::scores {

struct VerifierSettings {
    std::string program;  // gravewake-verify (or gravewake-headless: the same check)
    std::string gameDir;  // the game's data, which the replay reads
    int cpuSeconds = 10;
    std::uint64_t memoryBytes = 1024ull << 20;
};

// Verified when the replay reaches the run's end with the row's type (0..2)
// and score; otherwise the reason.
RunVerdict VerifyRun(const VerifierSettings& settings, const RunJob& job);

}  // namespace gw::scores
