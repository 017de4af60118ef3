#include "app/run_session.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "engine/engine.h"
#include "platform/log.h"
#include "scene/game_context.h"

namespace gw {

KeptRuns::KeptRuns(GameContext& game, RunRecorder& recorder, RunWindowSystem& windows)
    : game_(game), capture_(game, recorder) {
    windows.Record(&capture_);
}

std::filesystem::path KeptRuns::FileFor(const std::filesystem::path& recordsFolder, int type) {
    return recordsFolder / "runs" / ("type-" + std::to_string(type) + ".gwrun");
}

FrameLoopHooks KeptRuns::Wrap(FrameLoopHooks hooks) {
    hooks.beforeRunPhase = [this, inner = std::move(hooks.beforeRunPhase)] {
        capture_.FrameStart();
        KeepIfBest();
        if (inner) inner();
    };
    return hooks;
}

void KeptRuns::KeepIfBest() {
    std::optional<FinishedRun> run = capture_.TakeFinished();
    if (!run || run->trailer.end == RunEnd::Left || run->trailer.score <= 0) return;
    // The tables are not written yet: the name entry is still to come.
    const std::optional<int> place = game_.Files.FindRecordPlace(run->trailer.score);
    if (place != 1) return;
    const std::filesystem::path file = FileFor(game_.paths.User().records, run->trailer.type);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(run->bytes.data()),
                  static_cast<std::streamsize>(run->bytes.size()));
        out.flush();
        if (!out) {
            LogLine("cannot keep the run of this game in %s", temporary.c_str());
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) LogLine("cannot keep the run of this game as %s: %s", file.c_str(), ec.message().c_str());
}

FrameLoopHooks ReplayHooks(GameContext& game, RunReplay& replay, const ReplayControls& controls) {
    FrameLoopHooks hooks;
    hooks.beforeRunPhase = [&game, &replay, controls] {
        Engine& engine = game.engine;
        InputState& keys = controls.keys;
        keys.Sample();
        bool paused = keys.Click(kKeyP);
        while (paused && engine.i3ImpactIsRendering()) {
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
        engine.SetFramePeriodMicros(keys.Down(kKeyF) ? 0 : 1'000'000 / 75);
        if (!replay.FrameStart()) engine.iExit();
    };
    return hooks;
}

}  // namespace gw
