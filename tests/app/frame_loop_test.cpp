/*
 * Drives the whole game loop from start to exit and checks what it left behind in the fake
 * windows, devices and shell. A test first writes settings with StartWith, fills `at` with actions
 * by frame number and arms any failures; all of that must precede Run, which blocks until the game
 * ends. The frame counter rises before the action is looked up, so at[3] acts in frame 3 and
 * Run(5) leaves frame at 5. Log entries number windows from 1, while the window list is indexed
 * from 0.
 */
#include "tests/app/frame_loop_fixture.h"

namespace gw {
namespace {

using test::FrameLoopTest;

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheGameAndOpensPlayUrl) {
    EXPECT_EQ(Run(5), 0);
    EXPECT_EQ(frame, 5);
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_EQ(windows.windows.size(), 1u);
    EXPECT_FALSE(windows.windows[0].alive);
    EXPECT_EQ(windows.windows[0].desc.width, 800);
    EXPECT_EQ(windows.windows[0].desc.height, 600);
    EXPECT_EQ(windows.windows[0].desc.title, "Gravewake");
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_EQ(shell.opened, (std::vector<std::string>{(dir.path() / "play.url").string()}));
}

// The switch closes the first window and opens a full-screen one directly. A hidden wait would
// have logged "hide 2" and registered the Keep Key as a hot key, so both are checked to be absent.
TEST_F(FrameLoopTest, DisplayModeSwitchReopensWithoutAHiddenWait) {
    at[3] = [this] {
        // The settings in memory are changed before the request, because the reopened window takes
        // its mode from them.
        game.Data.Settings.Windowed = 0;  // what saving the options did
        game.OptionsModeChanged = true;
        game.Loop.Ask(LoopRequest::DisplayModeSwitch);
    };
    EXPECT_EQ(Run(8), 0);
    ASSERT_EQ(windows.windows.size(), 2u);
    EXPECT_FALSE(windows.windows[0].desc.fullScreen);
    EXPECT_TRUE(windows.windows[1].desc.fullScreen);
    EXPECT_EQ(Count("hide 2"), 0);
    EXPECT_FALSE(Registered(kKeepKeyHotKey));
    EXPECT_FALSE(game.OptionsModeChanged);
    EXPECT_EQ(devices.opens, 2);
    EXPECT_EQ(game.SceneConstructions, 2);
    // Full screen swallows Alt+Tab and Alt+F4.
    ASSERT_EQ(windows.hotKeyHistory.size(), 2u);
    EXPECT_EQ(windows.hotKeyHistory[0].modifiers, kModAlt);
    EXPECT_EQ(windows.hotKeyHistory[0].virtualKey, 9) << "Tab";
    EXPECT_EQ(windows.hotKeyHistory[1].virtualKey, 115) << "F4";
    EXPECT_TRUE(windows.hotKeys.empty()) << "unregistered when the engine closed";
}

// The first window is minimised and destroyed, and a second one waits hidden with the Keep Key
// registered. Once the key arrives, that same second window gets the reopened engine, hence two
// windows and two device openings.
TEST_F(FrameLoopTest, KeepKeyInFullScreenHidesUntilPressedAgainAndKeepsTheState) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    at[2] = [this] { game.SetGameState(gsPlaying); };
    PressKeepKey(4);
    // Supplies the second key press while the loop is waiting; no frames run then, so `at` could
    // not do it.
    windows.onIdleWait = [](FakeWindowSystem& w) {
        w.queue.push_back({MessageKind::HotKey, kKeepKeyHotKey});
    };
    EXPECT_EQ(Run(10), 0);
    ASSERT_EQ(windows.windows.size(), 2u);
    EXPECT_EQ(Count("sysminimize 1"), 1);
    EXPECT_EQ(Count("destroy 1"), 1);
    EXPECT_EQ(Count("hide 2"), 1);
    const auto& keep = windows.hotKeyHistory.at(2);  // after Alt+Tab and Alt+F4
    EXPECT_EQ(keep.id, kKeepKeyHotKey);
    EXPECT_EQ(keep.virtualKey, 123) << "F12";
    EXPECT_EQ(keep.modifiers, 0u);
    EXPECT_EQ(devices.opens, 2);
    EXPECT_EQ(game.SceneConstructions, 2) << "the restore rebuilt the scene";
    EXPECT_EQ(game.GameState, gsPlaying) << "full screen does not pause";
    EXPECT_EQ(frame, 10);
}

// Default settings open a window. The engine stays up here, so play is paused instead of being
// torn down and rebuilt.
TEST_F(FrameLoopTest, KeepKeyInAWindowPausesPlayAndMinimisesOnly) {
    at[2] = [this] { game.SetGameState(gsPlaying); };
    PressKeepKey(4);
    EXPECT_EQ(Run(6), 0);
    EXPECT_EQ(game.GameState, gsPaused);
    EXPECT_EQ(Count("sysminimize 1"), 1);
    EXPECT_EQ(devices.opens, 1) << "the engine stays open";
    EXPECT_EQ(windows.windows.size(), 1u);
}

// The fixture releases all keys before each frame's action, so the F12 of frame 3 does not carry
// over into the Ctrl+Shift+F12 of frame 4.
TEST_F(FrameLoopTest, KeepKeyNeedsExactlyItsModifiers) {
    StartWith([](TSettings& s) { s.KeepKeyCtrl = 1; });
    PressKeepKey(3);                                 // Ctrl missing
    PressKeepKey(4, {kKeyLeftCtrl, kKeyLeftShift});  // Shift extra
    EXPECT_EQ(Run(6), 0);
    EXPECT_EQ(Count("sysminimize 1"), 0);
}

TEST_F(FrameLoopTest, HotKeyRegistrationFailureEndsTheGame) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    PressKeepKey(3);
    windows.hotKeyRegistrationWorks = false;
    // Run's own close would come at frame 60, so stopping at frame 3 shows that the failure ended
    // the game.
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0].caption, "Fatal error");
    EXPECT_EQ(windows.boxes[0].text, "Unable to register Keep Key. Program terminate");
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(shell.opened.size(), 1u);
}

// Three windows but two device openings: the engine ran in the first and the third, while the
// second served only for the wait that failed.
TEST_F(FrameLoopTest, HiddenWaitFailureAsksAndYesStartsAgain) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    PressKeepKey(3);
    // GetMessage reports an error as -1, as distinct from 0 for a quit message.
    windows.getMessageFailures = {-1};
    windows.answers = {MessageBoxResult::Yes};
    EXPECT_EQ(Run(8), 0);
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(
        windows.boxes[0].text,
        "Critical error on GetMessage function. Try to reset program? If No, then saved data will be losed!");
    EXPECT_EQ(windows.boxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(windows.windows.size(), 3u) << "the failed wait's window, then a new one";
    EXPECT_EQ(devices.opens, 2);
    EXPECT_EQ(frame, 8);
}

// Answering No leaves the device count at 1: the engine closed for the wait is not opened again,
// and the exit status is still 0.
TEST_F(FrameLoopTest, HiddenWaitFailureAnsweredNoEndsTheGame) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    PressKeepKey(3);
    windows.getMessageFailures = {-1};
    windows.answers = {MessageBoxResult::No};
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(devices.opens, 1);
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(shell.opened.size(), 1u);
}

// With no hot key to bring the game back, the player needs something to click, so the window is
// minimised and its activation ends the wait.
TEST_F(FrameLoopTest, WithoutGlobalHotKeysRestoringTheWindowEndsTheWait) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    windows.globalHotKeys = false;
    PressKeepKey(3);
    windows.onIdleWait = [](FakeWindowSystem& w) { w.queue.push_back({MessageKind::Activate, 1}); };
    EXPECT_EQ(Run(7), 0);
    EXPECT_EQ(Count("minimize 2"), 1) << "kept on the task bar, not just hidden";
    EXPECT_TRUE(windows.boxes.empty());
    EXPECT_EQ(devices.opens, 2);
}

// The message queued in frame 3 has been handled by frame 5, where the state is checked. The
// second one is sent from the options screen, and the run must still last until its close at frame
// 7.
TEST_F(FrameLoopTest, AltTabDuringKeepKeyCaptureReturnsToTheOptions) {
    at[2] = [this] { game.SetGameState(gsBossKeyCapture); };
    at[3] = [this] { windows.queue.push_back({MessageKind::HotKey, kAltTabHotKey}); };
    at[5] = [this] {
        EXPECT_EQ(game.GameState, gsOptions);
        windows.queue.push_back({MessageKind::HotKey, kAltTabHotKey});  // elsewhere: no effect
    };
    EXPECT_EQ(Run(7), 0);
    EXPECT_EQ(frame, 7);
}

TEST_F(FrameLoopTest, NoWindowMeansExitStatusOneAfterPlayUrl) {
    windows.windowsWork = false;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(shell.opened.size(), 1u);
}

// Unlike a missing window, this returns 0, and the window already created must be destroyed on the
// way out.
TEST_F(FrameLoopTest, EngineThatCannotOpenEndsTheGame) {
    devices.fail = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(Count("destroy 1"), 1);
    EXPECT_EQ(shell.opened.size(), 1u);
}

// The file names gsPlaying as the saved state, so starting at the main menu shows that it was not
// restored before being deleted.
TEST_F(FrameLoopTest, SavedStateFileIsGoneAndTheGameStartsAtTheMainMenu) {
    test::WriteFile(dir.path() / "data" / "boss.dat", test::Bytes{0, gsPlaying, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Run(2), 0);
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_EQ(game.MenuMode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "boss.dat"));
}

}  // namespace
}  // namespace gw
