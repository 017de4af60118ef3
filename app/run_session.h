// Runs in the real game: every game recorded, the best run of each local
// table kept beside records.dat, and a run shown again in the window
// (--replay FILE).
#pragma once

#include <filesystem>

#include "app/frame_loop.h"
#include "app/run_window_system.h"
#include "runs/run_recorder.h"

namespace gw {

// The run that takes the first place of its table is kept as
// runs/type-N.gwrun in the folder of records.dat.
class KeptRuns {
public:
    // With `everyRun` (GRAVEWAKE_KEEP_RUNS, for tests) every finished game's
    // run is written there as well, as run-N.gwrun.
    KeptRuns(GameContext& game, RunRecorder& recorder, RunWindowSystem& windows,
             std::filesystem::path everyRun = {});
    // Records from the first hook of every run phase, before `hooks`' own.
    FrameLoopHooks Wrap(FrameLoopHooks hooks);
    static std::filesystem::path FileFor(const std::filesystem::path& recordsFolder, int type);

private:
    void KeepIfBest();

    GameContext& game_;
    RunWindowSystem& windows_;
    RunCapture capture_;
    std::filesystem::path everyRun_;
    int kept_ = 0;
};

// A replayed game's player's files, in `folder`, as the recording game's
// were when its run began: the game then starts up as that one did, its
// display mode included (the Keep Key and a lost focus do other things in
// a window than in full screen). False when they cannot be written.
bool StartAsTheRunBegan(const std::filesystem::path& folder, const RunFile& run);

// The replay's window: the run's own speed, P pauses and goes on, F held
// plays as fast as the machine can, Escape leaves. Returns the exit status:
// 0 when the run played to its end as recorded.
struct ReplayControls {
    InputState& keys;    // the desktop's keys go here, not to the game
    WindowSystem& pump;  // to take messages while paused
};
FrameLoopHooks ReplayHooks(GameContext& game, RunReplay& replay, const ReplayControls& controls);

}  // namespace gw
