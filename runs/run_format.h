// A recorded game ("run"): what the simulation read from the clock, the
// input and the window, frame by frame, from the start of a game to its end.
// Fed back through the null devices it plays the same game to the same
// score. The byte layout is described in docs/run-format.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gw {

// The version of the game code this program was built from.
std::uint64_t SimulationVersion();
// Why a run of game code `recorded` does not play here: the version it
// needs and this one's, as 16 hex digits each.
std::string OtherVersionText(std::uint64_t recorded);

inline constexpr std::array<std::uint8_t, 4> kRunMagic{'G', 'W', 'R', 'N'};
inline constexpr std::uint16_t kRunFormatVersion = 4;
// Formats 2 and 3 carried more of the game before the run in their header.
// They are still read, so that a run of an older release names the game
// version that plays it; no game of this version writes them.
inline constexpr std::uint16_t kRunOldestFormat = 2;
// The most a run may weigh: what a server accepts in one upload.
inline constexpr std::size_t kRunMaxBytes = 1 << 20;

// Per frame limits; a frame beyond them cannot be recorded (the run is
// then abandoned) and a file claiming more is inconsistent.
inline constexpr std::size_t kMaxClockRuns = 64;
inline constexpr std::size_t kMaxMessages = 16;
// Keys are scan codes 0..255; the three mouse buttons follow them.
inline constexpr int kMouseButtonCode = 256;
inline constexpr int kInputCodes = 259;
// The window messages a run keeps; their numbers are MessageKind's.
inline constexpr std::uint8_t kMaxMessageKind = 7;

// Consecutive equal readings of one clock: `count` readings of `value`.
struct ClockRun {
    std::int64_t value = 0;
    std::uint32_t count = 0;
};

// Where the game's pointer is, as the simulation reads it: the engine's
// 0..1 position (as float bits) and, for a window, the desktop's cursor,
// the window's rectangle and its caption height.
struct PointerState {
    std::uint32_t mouseXBits = 0, mouseYBits = 0;
    std::int32_t cursorX = 0, cursorY = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t caption = 0;
    std::uint8_t known = 0;  // bit 0: cursor known, bit 1: window rectangle known

    friend bool operator==(const PointerState&, const PointerState&) = default;
};

enum InputChange : std::uint8_t {
    kInputToggled = 1,  // held <-> not held since the last frame
    kInputPressed = 2,  // a new press waits to become this frame's click
};

struct InputEdge {
    std::uint16_t code = 0;  // scan code, or kMouseButtonCode + button
    std::uint8_t change = 0;
};

struct RunMessage {
    std::uint8_t kind = 0;
    std::int32_t param = 0;
};

// One frame: everything read between the start of one run phase and the
// start of the next, and the window messages that arrived before it.
struct RunFrame {
    std::array<ClockRun, kMaxClockRuns> ticks{};
    std::uint16_t tickRuns = 0;
    std::array<ClockRun, kMaxClockRuns> counters{};
    std::uint16_t counterRuns = 0;
    std::array<InputEdge, kInputCodes> input{};  // codes ascending
    std::uint16_t inputCount = 0;
    PointerState pointer;
    std::array<RunMessage, kMaxMessages> messages{};
    std::uint8_t messageCount = 0;
};

inline constexpr std::size_t kRunSettingsBytes = 18;
// The game reads its performance counter in steps of 100 microseconds while
// it is recorded: a frame's length needs no finer step, and a frame then
// takes two bytes.
inline constexpr std::int64_t kRunCounterFrequency = 10'000;
inline constexpr std::int64_t kRunMaxCounterFrequency = 1'000'000'000;

// A hook for tests and measurements shaped the game (its level, its seed, a
// script): the world table takes no such run. (Formats 2 and 3 used bits 1
// and 2 for what a game carried from the one before.)
inline constexpr std::uint8_t kRunNotForWorld = 4;
inline constexpr std::uint8_t kRunKnownFlags = kRunNotForWorld;

// The attempt a world server opened for the game, as it gave it: its own
// signed text, of letters, digits, '.', '-' and '_'. Empty for a game played
// offline.
inline constexpr std::size_t kRunMaxAttemptBytes = 96;
struct RunAttempt {
    std::array<char, kRunMaxAttemptBytes> text{};
    std::uint8_t size = 0;

    std::string_view View() const { return {text.data(), size}; }
    // False, leaving it as it was, for a text too long or of other characters.
    bool Set(std::string_view value) {
        if (value.size() > text.size()) return false;
        for (const char c : value)
            if (!IsAttemptCharacter(c)) return false;
        text = {};
        for (std::size_t i = 0; i < value.size(); ++i) text[i] = value[i];
        size = static_cast<std::uint8_t>(value.size());
        return true;
    }
    static bool IsAttemptCharacter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == '_';
    }
    friend bool operator==(const RunAttempt&, const RunAttempt&) = default;
};

// What a fresh game is made from: everything else the checker builds itself.
struct RunHeader {
    std::uint64_t simulation = 0;  // the version of the game code that recorded it
    std::uint64_t generator = 0;   // the random generator's state when the game began
    std::array<std::uint8_t, kRunSettingsBytes> settings{};  // as settings.dat holds them
    std::uint8_t type = 1;
    std::int32_t level = 1;
    // The frame clock when the game began.
    std::int64_t counterFrequency = 0;
    std::int64_t lastCounter = 0;
    std::uint32_t lastTick = 0;
    std::uint8_t flags = 0;  // kRunNotForWorld
    RunAttempt attempt;
};

// Every kRunCheckFrames frames (2 s of play) the run holds a fingerprint of
// the game's state in four parts, so that a game that parts from the run is
// caught within two seconds and the check says what differed.
inline constexpr std::uint32_t kRunCheckFrames = 150;
enum RunCheckPart : std::uint8_t {
    kCheckHero,
    kCheckCounters,
    kCheckMonsters,
    kCheckGenerator,
    kRunCheckParts
};
struct RunCheck {
    std::array<std::uint32_t, kRunCheckParts> parts{};
    friend bool operator==(const RunCheck&, const RunCheck&) = default;
};
inline constexpr std::size_t kRunCheckBytes = 4 * kRunCheckParts;
// A frame takes at least a byte, so no run holds more checks than this.
inline constexpr std::size_t kRunMaxChecks = kRunMaxBytes / kRunCheckFrames;

enum class RunEnd : std::uint8_t { Over = 1, Quit = 2, Left = 3 };

// What the recording game saw at the end; the verifier compares its own.
struct RunTrailer {
    RunEnd end = RunEnd::Over;
    std::uint8_t type = 1;
    std::int32_t lastLevel = 1;
    std::int32_t score = 0;
    std::uint64_t digest = 0;  // of the level's state when it ended
};

}  // namespace gw
