// Recorded and replayed games in the window: the pointer a frame reads, the
// hidden wait a replay must not hold, and the replay's pace.
#include "app/run_window_system.h"

#include <gtest/gtest.h>

#include "app/run_session.h"
#include "platform/fake_window_system.h"
#include "platform/frame_rate.h"
#include "platform/keyboard_key.h"
#include "platform/shell.h"
#include "tests/support/engine_world.h"

namespace gw {
namespace {

// A game recorded as the real program records it, on a fake desktop.
struct RecordedWorld : test::EngineWorld {
    FakeWindowSystem desktop;
    RunWindowSystem windows{desktop};
    RunRecorder recorder{clock};
    RecordingShell shell;
    GameContext game{{recorder, engine, paths, shell, windows}};
    KeptRuns runs{game, recorder, windows};
};

struct Read {
    bool known = false;
    int x = 0, y = 0, left = 0;
};

Read GameReads(GameContext& game) {
    Read r;
    int top = 0, right = 0, bottom = 0;
    r.known = game.windows.CursorPosition(r.x, r.y) &&
              game.windows.WindowRect(game.Loop.Window, r.left, top, right, bottom);
    return r;
}

TEST(RunWindowSystemTest, TheGameReadsThePointerAsTheFrameBeganAllFrame) {
    RecordedWorld w;
    w.game.Data.Settings.Windowed = 1;
    w.game.Loop.Window = w.desktop.CreateGameWindow({10, 20, 800, 600, "Gravewake", false});
    const FrameLoopHooks hooks = w.runs.Wrap({});
    w.desktop.cursorX = 100;
    w.desktop.cursorY = 200;
    hooks.beforeRunPhase();

    // The cursor and the window move within the frame: the game still reads
    // what the run keeps for the frame.
    w.desktop.cursorX = 500;
    w.desktop.windows[0].desc.left = 300;
    Read r = GameReads(w.game);
    EXPECT_TRUE(r.known);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 200);
    EXPECT_EQ(r.left, 10);

    hooks.beforeRunPhase();
    r = GameReads(w.game);
    EXPECT_EQ(r.x, 500);
    EXPECT_EQ(r.left, 300);

    // In full screen the run keeps no desktop pointer, and the game reads none.
    w.game.Data.Settings.Windowed = 0;
    hooks.beforeRunPhase();
    EXPECT_FALSE(GameReads(w.game).known);
}

TEST(RunWindowSystemTest, OnlyAReplayEndsAHiddenWaitAtOnce) {
    FakeWindowSystem desktop;
    RunWindowSystem windows(desktop);
    WindowMessage m;
    desktop.queue.push_back({MessageKind::HotKey, 200});
    EXPECT_EQ(windows.GetMessage(m), 1) << "a recorded game waits for the desktop";
    EXPECT_EQ(m.kind, MessageKind::HotKey);

    const PointerState run;
    windows.Replay(&run);
    desktop.queue.push_back({MessageKind::HotKey, 200});
    EXPECT_EQ(windows.GetMessage(m), 0) << "the run's own Keep Key comes with its next frame";
    EXPECT_EQ(desktop.queue.size(), 1u);
}

TEST(RunWindowSystemTest, AReplayKeepsTheRunsPaceUnlessFIsHeld) {
    test::EngineWorld w;
    FakeWindowSystem desktop;
    RecordingShell shell;
    const RunFile run;
    RunPlayer player(w.clock, run);
    GameContext game({player, w.engine, w.paths, shell, desktop});
    RunReplay replay(game, player, run);
    InputState keys;
    const FrameLoopHooks hooks = ReplayHooks(game, replay, {keys, desktop});
    w.engine.SetFramePeriodMicros(kFrameMicros);
    ASSERT_TRUE(w.engine.i3ImpactOpen(1, 0));
    w.engine.i3ImpactInitEnd();
    const auto secondOfFrames = [&] {
        const std::uint64_t before = w.clock.slept_ms;
        for (int frame = 0; frame < 75; ++frame) {
            hooks.beforeRunPhase();
            w.engine.i3ImpactMain();
        }
        return w.clock.slept_ms - before;
    };
    EXPECT_GE(secondOfFrames(), 900u) << "75 frames take a second";
    keys.KeyDown(kKeyF);
    EXPECT_EQ(secondOfFrames(), 0u) << "F held: as fast as the machine goes";
    keys.KeyUp(kKeyF);
    EXPECT_GE(secondOfFrames(), 900u);
}

}  // namespace
}  // namespace gw
