// Alt+Enter and F11, pausing when the game loses the player, and the pad's
// layout, through the real frame loop on a fake desktop.
#include "app/desktop_habits.h"

#include <fstream>
#include <iterator>

#include "platform/keyboard_key.h"
#include "tests/app/frame_loop_fixture.h"

namespace gw {
namespace {

using test::FrameLoopTest;

// A file that cannot be opened gives an empty vector, so callers check the size before they read a
// byte.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ToggleCase {
    const char* name;
    std::uint8_t windowedBefore;
    std::vector<int> keys;  // held together at frame 4
    std::uint8_t keepKey = kKeyF12;
    TGameState state = gsMainMenu;  // the screen up when the keys come
    bool toggles;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already is a GoogleTest test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class FullScreenToggle : public test::FrameLoopTest, public ::testing::WithParamInterface<ToggleCase> {};

// The settings are in place before the loop starts, the screen is set at frame 2 and the keys go
// down at frame 4. The remaining frames leave time for the restart, after which the file, the
// settings in memory, the window and the screen must all agree.
TEST_P(FullScreenToggle, SavesTheModeAndRestartsInIt) {
    const ToggleCase& c = GetParam();
    StartWith([&](TSettings& s) {
        s.Windowed = c.windowedBefore;
        s.KeepKeyCode = c.keepKey;
    });
    at[2] = [&] { game.SetGameState(c.state); };
    at[4] = [&] {
        for (int key : c.keys) engine.Input().KeyDown(key);
    };
    EXPECT_EQ(Run(8), 0);

    // Only 1 means a window and any other value counts as full screen, so a switch takes 1 to 0
    // but both 0 and 2 to 1.
    const std::uint8_t windowedAfter = c.toggles ? (c.windowedBefore == 1 ? 0 : 1) : c.windowedBefore;
    const auto file = FileBytes(game.Files.SettingsPath());
    // An assertion and not an expectation, since the next line reads the first byte.
    ASSERT_EQ(file.size(), 18u);
    EXPECT_EQ(file[0], windowedAfter) << "the mode is saved";
    EXPECT_EQ(game.Data.Settings.Windowed, windowedAfter);
    // Switching makes a new window rather than changing the old one, so the list grows to two and
    // the last entry is the one in use.
    ASSERT_EQ(windows.windows.size(), c.toggles ? 2u : 1u);
    EXPECT_EQ(windows.windows.back().desc.fullScreen, windowedAfter != 1);
    EXPECT_EQ(Count("hide 2"), 0) << "no hidden wait, as for the options screen's switch";
    EXPECT_FALSE(game.OptionsModeChanged);
    EXPECT_EQ(game.GameState, c.state) << "the screen that was up stays up";
}

// The last two rows give F11 to the Keep Key, once because it is set to that key already and once
// because the player is just choosing it. In both the mode must stay as it is.
INSTANTIATE_TEST_SUITE_P(
    Keys, FullScreenToggle,
    ::testing::Values(
        ToggleCase{"AltEnterToFullScreen", 1, {kKeyLeftAlt, kKeyEnter}, kKeyF12, gsMainMenu, true},
        ToggleCase{"RightAltKeypadEnter", 1, {kKeyRightAlt, kKeyKeypadEnter}, kKeyF12, gsMainMenu, true},
        ToggleCase{"F11BackToAWindow", 0, {kKeyF11}, kKeyF12, gsMainMenu, true},
        ToggleCase{"DamagedModeByteCountsAsFullScreen", 2, {kKeyF11}, kKeyF12, gsMainMenu, true},
        ToggleCase{"FromTheOptionsScreen", 1, {kKeyF11}, kKeyF12, gsOptions, true},
        ToggleCase{"EnterAloneIsEnter", 1, {kKeyEnter}, kKeyF12, gsOptions, false},
        ToggleCase{"KeepKeyF11Wins", 1, {kKeyF11}, kKeyF11, gsMainMenu, false},
        ToggleCase{"KeepKeyBeingChosenTakesF11", 1, {kKeyF11}, kKeyF12, gsBossKeyCapture, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

struct MenuKeysCase {
    const char* name;
    std::vector<int> keys;
    std::uint8_t expected;
};

void PrintTo(const MenuKeysCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMenuKeys : public test::FrameLoopTest, public ::testing::WithParamInterface<MenuKeysCase> {};

TEST_P(MainMenuKeys, AltEnterNeverReachesTheMenus) {
    // Once the menu has faded in and takes keys.
    at[175] = [&] {
        for (int key : GetParam().keys) engine.Input().KeyDown(key);
    };
    EXPECT_EQ(Run(177), 0);
    EXPECT_EQ(game.GameState, GetParam().expected);
}

// The row with Enter alone shows that the menu does take keys at that frame. Without it, the
// Alt+Enter row would also pass if the menu were still deaf to every key.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuKeys,
    ::testing::Values(MenuKeysCase{"EnterChoosesStartGame", {kKeyEnter}, gsStartGameMenu},
                      MenuKeysCase{"AltEnterOnlySwitches", {kKeyLeftAlt, kKeyEnter}, gsMainMenu}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(FrameLoopTest, AltEnterReportedByTheDesktopSwitchesWithItsKeysAlreadyUp) {
    // A quick Alt+Enter: Alt is up again before the frame samples the keys.
    at[4] = [&] {
        engine.Input().KeyDown(kKeyEnter);
        // Only Enter is down in the input, so the pair cannot be recognised from the keys; the
        // switch has to come from this message.
        windows.queue.push_back({MessageKind::FullScreenKey, 0});
    };
    EXPECT_EQ(Run(8), 0);
    ASSERT_EQ(windows.windows.size(), 2u);
    EXPECT_TRUE(windows.windows[1].desc.fullScreen);
    EXPECT_EQ(game.Data.Settings.Windowed, 0);
}

// The switch restarts the engine in the middle of play, so the player finds the game paused and
// not running on.
TEST_F(FrameLoopTest, SwitchingDuringPlayComesBackPaused) {
    at[2] = [&] { game.SetGameState(gsPlaying); };
    at[4] = [&] { engine.Input().KeyDown(kKeyF11); };
    EXPECT_EQ(Run(8), 0);
    EXPECT_EQ(windows.windows.size(), 2u);
    EXPECT_EQ(game.GameState, gsPaused);
    EXPECT_EQ(game.BrightnessRising, 0) << "dimmed as the Pause key dims it";
}

struct AttentionCase {
    const char* name;
    WindowMessage message;
    std::uint8_t windowed;
    TGameState state;
    std::uint8_t expected;
    std::size_t windowsMade;  // 2: the design's restart in full screen
};

void PrintTo(const AttentionCase& c, std::ostream* os) {
    *os << c.name;
}

class LosingThePlayer : public test::FrameLoopTest, public ::testing::WithParamInterface<AttentionCase> {};

// The message arrives two frames after the screen was set, so the loop meets it with that screen
// up. Both the screen and the number of windows made are checked, since in full screen losing the
// focus leads to a restart and not to a pause.
TEST_P(LosingThePlayer, PausesPlayAsThePauseKeyDoes) {
    const AttentionCase& c = GetParam();
    StartWith([&](TSettings& s) { s.Windowed = c.windowed; });
    at[2] = [&] { game.SetGameState(c.state); };
    at[4] = [&] { windows.queue.push_back(c.message); };
    // Full screen hides on focus loss; the Keep Key's hot key brings it back.
    windows.onIdleWait = [](FakeWindowSystem& w) {
        // Sent from the idle wait, so it arrives only while the game is hidden; rows that never
        // hide do not get it.
        w.queue.push_back({MessageKind::HotKey, kKeepKeyHotKey});
    };
    EXPECT_EQ(Run(8), 0);
    EXPECT_EQ(game.GameState, c.expected);
    EXPECT_EQ(windows.windows.size(), c.windowsMade);
}

// The second value is 0 when the focus goes and 1 when it comes back.
const WindowMessage kFocusLost{MessageKind::ActivateApp, 0};
const WindowMessage kFocusBack{MessageKind::ActivateApp, 1};
const WindowMessage kPadGone{MessageKind::PadRemoved, 0};

// Only play turns into a pause; menus and an existing pause stay as they are. In full screen the
// two losses differ: without the focus the game hides and comes back still playing in a second
// window, while an unplugged pad pauses it in the first.
INSTANTIATE_TEST_SUITE_P(
    Messages, LosingThePlayer,
    ::testing::Values(AttentionCase{"FocusLostInAWindow", kFocusLost, 1, gsPlaying, gsPaused, 1},
                      AttentionCase{"FocusBackChangesNothing", kFocusBack, 1, gsPlaying, gsPlaying, 1},
                      AttentionCase{"FocusLostInTheMenus", kFocusLost, 1, gsMainMenu, gsMainMenu, 1},
                      AttentionCase{"FocusLostWhilePausedStaysPaused", kFocusLost, 1, gsPaused, gsPaused, 1},
                      AttentionCase{"FocusLostInFullScreenHidesAsDesigned", kFocusLost, 0, gsPlaying,
                                    gsPlaying, 2},
                      AttentionCase{"PadUnpluggedInAWindow", kPadGone, 1, gsPlaying, gsPaused, 1},
                      AttentionCase{"PadUnpluggedInFullScreen", kPadGone, 0, gsPlaying, gsPaused, 1},
                      AttentionCase{"PadUnpluggedInTheMenus", kPadGone, 1, gsOptions, gsOptions, 1}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Each step notes the layout before it changes the screen, so an entry belongs to the screen set
// one frame earlier: main menu, play, pause, exit question. The pause keeps the layout of play,
// while the question about leaving takes that of the menus.
TEST_F(FrameLoopTest, PadLayoutFollowsTheScreen) {
    std::vector<PadLayout> seen;
    at[3] = [&] {
        seen.push_back(windows.padLayout);
        game.SetGameState(gsPlaying);
    };
    at[4] = [&] {
        seen.push_back(windows.padLayout);
        game.SetGameState(gsPaused);
    };
    at[5] = [&] {
        seen.push_back(windows.padLayout);
        game.SetGameState(gsConfirmExitToMenu);
    };
    at[6] = [&] { seen.push_back(windows.padLayout); };
    Run(7);
    EXPECT_EQ(seen,
              (std::vector<PadLayout>{PadLayout::Menus, PadLayout::Play, PadLayout::Play, PadLayout::Menus}));
}

}  // namespace
}  // namespace gw
