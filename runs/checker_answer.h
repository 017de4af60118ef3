// What the check of a run answers: the checker (gravewake-verify, and
// gravewake-headless --verify) exits with a status and prints one line of
// JSON, and the score server reads both. Both sides spell them here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

// The folder a server gives the checker for the files of the game it plays
// again: used as it is, so that the checker makes no folder of its own.
inline constexpr const char* kCheckFolderVariable = "GRAVEWAKE_CHECK_DIR";

// The checker's exit status: a server tells the cases apart by it.
enum CheckerStatus : int {
    kRunVerified = 0,
    kRunMismatch = 1,      // read well, but the game it plays is not the one it claims
    kRunUsage = 2,         // no such file, no game data
    kRunUnreadable = 3,    // truncated, oversized, damaged, not a run
    kRunOtherVersion = 4,  // recorded by other game code: neither proved nor forged
};

// Who answers: the simulation it plays and the game release it came with.
// A server asks each checker it has with an empty run, and sends it only
// the runs of its simulation.
struct CheckerIdentity {
    std::uint64_t simulation = 0;
    std::string_view game;  // "1.0.0"
};

// What the game played to, as the answer names it.
struct PlayedRun {
    std::uint64_t version = 0;  // the simulation's
    int type = 0;               // difficulty type 1..3
    int lastLevel = 0;
    std::int32_t score = 0;
    std::uint32_t frames = 0;
    std::uint64_t digest = 0;
};

// "version":"…","type":…,"last_level":…,"score":…,"frames":…,"digest":"…"
std::string PlayedFields(const PlayedRun& played);
// The whole line (with its newline) of a run that was played: verified when
// `trouble` is empty, else a mismatch that says it.
std::string PlayedAnswer(const PlayedRun& played, std::string_view trouble);
// The line of a run that could not be played:
// {"verified":false,"error":…,"message":…,"checker":"<simulation>","game":…}
std::string RefusedAnswer(std::string_view error, std::string_view message, const CheckerIdentity& who);

// Reading an answer, as the server does: a number field, and the message as
// it was sent (escapes kept, so it stays one line of JSON-safe text).
std::optional<std::int64_t> AnswerNumber(std::string_view answer, std::string_view key);
std::string AnswerMessage(std::string_view answer);
// Any text field, read the same way; empty when it is missing.
std::string AnswerText(std::string_view answer, std::string_view key);

}  // namespace gw
