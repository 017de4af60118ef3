// Every game recorded as a run, and runs played back, through the one
// context: what a game began with is taken from it and put back into it.
// Both are driven from the frame loop's hook at the start of a run phase.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.h"
#include "runs/run_player.h"
#include "runs/run_recorder.h"

namespace gw {

class GameContext;

// Window messages that change play: a run keeps them, a replay takes only
// the run's.
bool MessageChangesPlay(MessageKind kind);

// A level is on screen or about to be built.
bool InGame(std::uint8_t state);
// A fingerprint of the game's path: the generator's state (every random
// choice moves it), the level's counters, the hero's place and the monsters left.
std::uint64_t GameDigest(const GameContext& game);

struct FinishedRun {
    std::vector<std::uint8_t> bytes;
    RunTrailer trailer;
    std::uint32_t frames = 0;
};

class RunCapture {
public:
    // `recorder` must be the context's clock.
    RunCapture(GameContext& game, RunRecorder& recorder);
    ~RunCapture();
    RunCapture(const RunCapture&) = delete;
    RunCapture& operator=(const RunCapture&) = delete;

    // At the start of every run phase, before anything else steps in.
    void FrameStart();
    // A window message about to be dispatched; those that change play are kept.
    void Message(const WindowMessage& message);
    // The program is left with a game under way.
    void Leave();
    // The last run finished, once.
    std::optional<FinishedRun> TakeFinished();

private:
    struct StartState {
        RunHeader header;
        std::int32_t score = 0, level = 0;
        bool gameOver = false;
        std::uint64_t digest = 0;
    };
    StartState Take() const;
    void Finish(RunEnd end, const StartState& at);

    GameContext& game_;
    RunRecorder& recorder_;
    StartState lastFrame_, thisFrame_;
    std::int32_t lastLevel_ = 0;
    RunAttempt attempt_;  // of the run under way
    bool wasInGame_ = false;
    std::optional<FinishedRun> finished_;
};

// What the game's pointer reads at the desktop, for a run.
PointerState SamplePointer(GameContext& game);

// Plays a run in a game on null devices: `player` must be the context's clock.
class RunReplay {
public:
    RunReplay(GameContext& game, RunPlayer& player, const RunFile& run);

    // At the start of every run phase. False once the run is over (or went
    // wrong): the game is then to stop.
    bool FrameStart();
    // The desktop's pointer as the frame's game is to read it.
    const PointerState& Pointer() const { return pointer_; }

    bool Started() const { return started_; }
    // The run played to its end: every frame as recorded and the game ended
    // where the recording's did.
    bool Whole() const { return whole_; }
    const std::string& Trouble() const { return trouble_; }
    std::int32_t Score() const { return score_; }
    std::int32_t LastLevel() const { return lastLevel_; }
    std::uint64_t Digest() const { return digest_; }

private:
    void Begin();
    void Stop(const std::string& trouble);
    // The game's state against the run's check, when one is due; false (and
    // the replay stops) when they differ.
    bool Checked();

    GameContext& game_;
    RunPlayer& player_;
    const RunFile& run_;
    bool started_ = false, over_ = false, whole_ = false;
    std::string trouble_;
    std::int32_t score_ = 0, lastLevel_ = 0;
    std::uint64_t digest_ = 0;
    PointerState pointer_;
};

}  // namespace gw
