// An attempt: the server's signed promise that a game may begin, handed out
// before it starts. "A1.<id>.<seed>.<issued>.<mac>": id and seed 16
// lower-case hex digits each (the seed is the game's random generator state
// at its start, never zero), issued in unix seconds, the mac the first 32
// hex digits of HMAC-SHA256 under the server's key over the text before it.
// Handing one out stores nothing; the server stamps its start and its end,
// and the run of its game is checked against them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/run_facts.h"
#include "server/secret.h"

namespace gw::scores {

// An attempt may be started this long after it was issued, and no earlier
// than a little before (servers sharing a database may disagree on the time).
inline constexpr std::int64_t kAttemptLifetimeSeconds = 24 * 60 * 60;
inline constexpr std::int64_t kAttemptClockSkewSeconds = 60;
// Stamps of an attempt whose run no check waits for go this long after
// their start.
inline constexpr std::int64_t kAttemptKeptMilliseconds = 24ll * 60 * 60 * 1000;

struct Attempt {
    std::string id;  // 16 hex digits
    std::uint64_t seed = 0;
    std::int64_t issued = 0;  // unix seconds
};

// The text for these values, signed.
std::string AttemptText(const Secret& key, const Attempt& attempt);
// A fresh attempt issued at `now`: a random id and a random nonzero seed.
std::string IssueAttempt(const Secret& key, std::int64_t now);

enum class AttemptStatus { Good, Malformed, Forged };
struct ReadAttemptResult {
    AttemptStatus status = AttemptStatus::Malformed;
    Attempt attempt;  // when Good
};
// Its form and its mac (compared in constant time); not its age.
ReadAttemptResult ReadAttempt(const Secret& key, std::string_view text);

// Why an attempt issued at `issued` cannot be started at `now`; empty when it can.
std::string AttemptAgeProblem(std::int64_t issued, std::int64_t now);

// The server's stamps of an attempt, in milliseconds since the epoch.
struct AttemptStamps {
    std::optional<std::int64_t> started;
    std::optional<std::int64_t> ended;
};

// What the run's own facts and its attempt's stamps say of a game.
struct FairPlay {
    std::string problem;   // why the run cannot count; empty when it may
    bool offline = false;  // it names no attempt: it may be proved, never shown by default
};
FairPlay JudgeFairPlay(const Secret& key, const RunFacts& facts, const AttemptStamps& stamps);

}  // namespace gw::scores
