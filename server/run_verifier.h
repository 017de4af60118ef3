// Plays a run again in a child process: the game's own headless verifier,
// confined (see sandbox.h) and under limits of CPU time and memory, so a
// hostile run can at worst end the child that plays it.
#pragma once

#include <linux/filter.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/run_queue.h"
#include "server/sandbox.h"

namespace gw::scores {

struct VerifierSettings {
    std::string program;  // gravewake-verify (or gravewake-headless: the same check)
    std::string gameDir;  // the game's data, which the replay reads
    int cpuSeconds = 10;  // the most any check may take
    std::uint64_t memoryBytes = 1024ull << 20;
    // The least CPU a check may take before it counts as too costly.
    std::int64_t minBudgetMicroseconds = 200'000;
    std::string scratchRoot = "/tmp";  // each child's folder is made here
    std::optional<SandboxUser> user;   // run as this user, when the server may switch
};

// What every check shares: its settings and the seccomp program.
struct Verifier {
    VerifierSettings settings;
    std::vector<sock_filter> filter = MakeSyscallFilter();
};

// Verified when the replay reaches the run's end with the row's type (0..2)
// and score; otherwise the reason. A check that passes its CPU budget (a
// hundredth of the run's play time, at least minBudgetMicroseconds) is
// rejected as too costly to check. `stop`, when set, ends it at once.
RunVerdict VerifyRun(const Verifier& verifier, const RunJob& job, const std::atomic<bool>* stop = nullptr);

// What a verifier said of itself when asked with an empty run.
struct VerifierProbe {
    std::string problem;           // empty when it starts, confined, and answers as it should
    std::uint64_t simulation = 0;  // the simulation it plays
    std::string game;              // the release it came with: letters, digits and ".+~-" only
};
VerifierProbe ProbeVerifier(const Verifier& verifier);

}  // namespace gw::scores
