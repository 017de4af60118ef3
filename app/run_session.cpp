/*
 * Writes finished runs to disk and plays a recorded one back, both from the hook before the run
 * phase. While recording, that hook fixes the pointer for the frame, starts a capture frame and
 * then looks for a finished run to keep. While replaying, it handles pause, speed and exit from
 * the desktop's own key state before it asks the replay for its next frame.
 */
#include "app/run_session.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "engine/engine.h"
#include "platform/frame_rate.h"
#include "platform/log.h"
#include "scene/game_context.h"
#include "storage/durable_file.h"

namespace gw {

namespace {

// Whole or absent, as the player's other files are.
void WriteRun(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // ReplaceFile's result overwrites this error, so only the write itself decides what is logged.
    std::filesystem::create_directories(file.parent_path(), ec);
    ec = ReplaceFile(file, bytes);
    if (ec) LogLine("cannot keep the run of this game as %s: %s", file.c_str(), ec.message().c_str());
}

}  // namespace

KeptRuns::KeptRuns(GameContext& game, RunRecorder& recorder, RunWindowSystem& windows,
                   std::filesystem::path everyRun)
    : game_(game), windows_(windows), capture_(game, recorder), everyRun_(std::move(everyRun)) {
    // The window system holds this address from now on, so the object must stay where it is for as
    // long as messages are dispatched.
    windows.Record(&capture_);
}

std::filesystem::path KeptRuns::FileFor(const std::filesystem::path& recordsFolder, int type) {
    return recordsFolder / "runs" / ("type-" + std::to_string(type) + ".gwrun");
}

FrameLoopHooks KeptRuns::Wrap(FrameLoopHooks hooks) {
    hooks.beforeRunPhase = [this, inner = std::move(hooks.beforeRunPhase)] {
        // Unlatching must come first: with the old latch still set, a sample taken through this
        // window system would return the last frame's pointer again.
        windows_.Unlatch();
        windows_.Latch(SamplePointer(game_));
        capture_.FrameStart();
        KeepIfBest();
        if (inner) inner();
    };
    return hooks;
}

void KeptRuns::KeepIfBest() {
    std::optional<FinishedRun> run = capture_.TakeFinished();
    if (!run) return;
    // Written before the checks below, so abandoned games and zero scores are kept here too; the
    // count goes up first, so numbering starts at run-1.
    if (!everyRun_.empty()) WriteRun(everyRun_ / ("run-" + std::to_string(++kept_) + ".gwrun"), run->bytes);
    if (run->trailer.end == RunEnd::Left || run->trailer.score <= 0) return;
    // The tables are not written yet: the name entry is still to come.
    if (game_.Files.FindRecordPlace(run->trailer.score) != 1) return;
    WriteRun(FileFor(game_.paths.User().records, run->trailer.type), run->bytes);
}

bool StartAsTheRunBegan(const std::filesystem::path& folder, const RunFile& run) {
    // ReplaceFile gives an error code, which is true on failure, hence the negation.
    return !ReplaceFile(folder / "settings.dat", run.header.settings);
}

FrameLoopHooks ReplayHooks(GameContext& game, RunReplay& replay, const ReplayControls& controls) {
    FrameLoopHooks hooks;
    hooks.beforeRunPhase = [&game, &replay, controls, fast = false]() mutable {
        Engine& engine = game.engine;
        InputState& keys = controls.keys;
        keys.Sample();
        bool paused = keys.Click(kKeyP);
        while (paused && engine.i3ImpactIsRendering()) {
            // The frame loop stands still during a pause, so messages are taken here.
            WindowMessage m;
            while (controls.pump.PeekMessage(m)) controls.pump.DispatchMessage(m);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            keys.Sample();
            if (keys.Click(kKeyP)) paused = false;
            if (keys.Click(kKeyEscape)) break;
        }
        if (keys.Click(kKeyEscape) || !engine.i3ImpactIsRendering()) {
            engine.iExit();
            return;
        }
        // Setting the period starts the engine's pacing afresh: only when F changes.
        if (keys.Down(kKeyF) != fast) {
            fast = !fast;
            engine.SetFramePeriodMicros(fast ? 0 : kFrameMicros);
        }
        if (!replay.FrameStart()) engine.iExit();
    };
    return hooks;
}

}  // namespace gw
