/*
 * Exercises the main menu by key and by pointer: how the focus moves, which sounds it makes, which
 * panel each entry opens and what leaving through a link does. Each case builds its own MenuWorld,
 * so it starts from a fresh menu with the focus on Start Game. Entries 1 to 6 form the column and
 * 7 and 8 the row at the top. Played is often called once and its result ignored, so that a later
 * call reports only the sounds made since.
 */
#include <filesystem>

#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

using Entry = TMainMenu::Entry;

struct FocusCase {
    const char* name;
    std::uint8_t from;
    int key;
    std::uint8_t to;
    // Tells whether the hover sound is heard, which doesn't always go with a change of focus.
    bool hoverSound;
};

class MainMenuFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(MainMenuFocus, MovesAsTheKeysSay) {
    const FocusCase& c = GetParam();
    MenuWorld world;
    // Set directly rather than by keys, so reaching the starting entry makes no sound.
    world.Menus().MainMenu.Focus = c.from;
    world.Played(world.game.Scene.HoverSound);
    world.Key(c.key);
    EXPECT_EQ(world.Menus().MainMenu.Focus, c.to);
    EXPECT_EQ(world.Played(world.game.Scene.HoverSound), c.hoverSound);
    // Arrow keys move the focus but never open anything.
    EXPECT_EQ(world.game.GameState, gsMainMenu);
}

// On the top row 7 is to the right of 8. The sound and the move are separate: Down on 6 and Right
// on 7 sound though the focus stays, while Down from the top row goes to entry 1 in silence.
INSTANTIATE_TEST_SUITE_P(Keys, MainMenuFocus,
                         ::testing::Values(FocusCase{"DownFromTheLastOfTheColumnStays", 6, kKeyDown, 6, true},
                                           FocusCase{"DownInTheColumn", 3, kKeyDown, 4, true},
                                           FocusCase{"UpInTheColumn", 3, kKeyUp, 2, true},
                                           FocusCase{"UpFromTheFirstJumpsToTheTop", 1, kKeyUp, 7, true},
                                           FocusCase{"UpOnTheTopDoesNothing", 7, kKeyUp, 7, false},
                                           FocusCase{"DownFromTheTopReturnsQuietly", 8, kKeyDown, 1, false},
                                           FocusCase{"LeftOnTheTop", 7, kKeyLeft, 8, true},
                                           FocusCase{"RightOnTheTop", 8, kKeyRight, 7, true},
                                           FocusCase{"RightFromTheRightmostStillSounds", 7, kKeyRight, 7,
                                                     true},
                                           FocusCase{"LeftInTheColumnDoesNothing", 2, kKeyLeft, 2, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(MainMenu, FocusedButtonGlowsAndTheOthersFade) {
    MenuWorld world;
    world.Menus().MainMenu.Focus = Entry::kRecords;
    world.Steps(51);  // the first frame still fades, then 50 rise
    for (std::uint8_t entry = 1; entry <= 8; ++entry) {
        const TMeshButton& b = world.Menus().MainMenu.Buttons[entry];
        // A focused button's glow stops at 0.99; the rest must be back at exactly 0. Their base
        // pictures stay shown either way.
        EXPECT_FLOAT_EQ(b.GlowLevel, entry == Entry::kRecords ? 0.99f : 0.0f) << int(entry);
        EXPECT_TRUE(world.Shown(b.Base)) << int(entry);
    }
}

TEST(MainMenu, OptionsChosenTwiceClosesAndSavesThem) {
    MenuWorld world;
    TMenus& m = world.Menus();
    m.MainMenu.Focus = Entry::kOptions;
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, gsOptions);
    EXPECT_TRUE(m.OptMenu.Shown());
    // Deleted while the panel is open, so the file found at the end can only come from closing it.
    std::filesystem::remove(world.game.Files.SettingsPath());
    // The panel has the keys now; the entry stays under the pointer.
    world.ClickOn(m.MainMenu.Buttons[Entry::kOptions]);
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_FALSE(m.OptMenu.Shown());
    EXPECT_TRUE(std::filesystem::exists(world.game.Files.SettingsPath()));
}

TEST(MainMenu, HelpWhileTheOptionsAreOpenClosesAndSavesThem) {
    MenuWorld world;
    TMenus& m = world.Menus();
    world.ClickOn(m.MainMenu.Buttons[Entry::kOptions]);
    ASSERT_EQ(world.game.GameState, gsOptions);
    // Switching straight to another screen must save the options too, not just closing them. The
    // deleted file has to be back afterwards.
    std::filesystem::remove(world.game.Files.SettingsPath());
    world.ClickOn(m.MainMenu.Buttons[Entry::kHelp]);
    EXPECT_EQ(world.game.GameState, gsHelp);
    EXPECT_TRUE(m.HelpMenu.Shown());
    EXPECT_FALSE(m.OptMenu.Shown());
    EXPECT_TRUE(std::filesystem::exists(world.game.Files.SettingsPath()));
}

TEST(MainMenu, EachScreenEntryOpensItsPanelAndClosesTheOthers) {
    MenuWorld world;
    TMenus& m = world.Menus();
    const struct {
        std::uint8_t entry, state;
    } entries[] = {{Entry::kStartGame, gsStartGameMenu},
                   {Entry::kHelp, gsHelp},
                   {Entry::kOptions, gsOptions},
                   {Entry::kRecords, gsRecords}};
    // The panel from the previous pass is still open, so from the second entry on each click is
    // also a switch from one panel to the next.
    for (const auto& e : entries) {
        world.ClickOn(m.MainMenu.Buttons[e.entry]);
        EXPECT_EQ(world.game.GameState, e.state) << int(e.entry);
        // Adding the four flags gives the number of open panels, which must be exactly one: the
        // new panel has come and the old one is gone.
        const int open =
            m.StartGameMenu.Shown() + m.HelpMenu.Shown() + m.OptMenu.Shown() + m.RecordsMenu.Shown();
        EXPECT_EQ(open, 1) << int(e.entry);
    }
}

TEST(MainMenu, ClickOnAnEntryWhileAPanelIsOpenRunsTheEntryFirst) {
    MenuWorld world;
    TMenus& m = world.Menus();
    world.ClickOn(m.MainMenu.Buttons[Entry::kOptions]);
    // One click is enough to go from one panel to another; the open panel doesn't use it up.
    world.ClickOn(m.MainMenu.Buttons[Entry::kRecords]);
    EXPECT_EQ(world.game.GameState, gsRecords);
    EXPECT_TRUE(m.RecordsMenu.Shown());
    EXPECT_FALSE(m.OptMenu.Shown());
}

TEST(MainMenu, PointerThatStaysPutLeavesTheKeyFocus) {
    MenuWorld world;
    TMainMenu& menu = world.Menus().MainMenu;
    world.PointAtButton(menu.Buttons[Entry::kHelp]);
    EXPECT_EQ(menu.Focus, Entry::kHelp);
    // The pointer still rests on Help, but only a pointer that moves takes the focus. The Down key
    // therefore keeps it on Options through the next frames, until the pointer goes to Exit.
    world.Key(kKeyDown);
    world.Steps(3);
    EXPECT_EQ(menu.Focus, Entry::kOptions);
    world.PointAtButton(menu.Buttons[Entry::kExit]);
    EXPECT_EQ(menu.Focus, Entry::kExit);
}

TEST(MainMenu, HoverPlaysOnlyWhenTheFocusChanges) {
    MenuWorld world;
    TMainMenu& menu = world.Menus().MainMenu;
    world.Played(world.game.Scene.HoverSound);
    world.PointAtButton(menu.Buttons[Entry::kStartGame]);  // already focused
    EXPECT_FALSE(world.Played(world.game.Scene.HoverSound));
    // Pointing at a new entry moves the focus and so plays the sound; the entry above already had
    // the focus and stayed silent.
    world.PointAt(MenuWorld::CentreX(menu.Buttons[Entry::kHelp]),
                  MenuWorld::CentreY(menu.Buttons[Entry::kHelp]));
    EXPECT_TRUE(world.Played(world.game.Scene.HoverSound));
}

TEST(MainMenu, SilentWithSoundOff) {
    MenuWorld world;
    world.game.Data.Settings.SoundOn = 0;
    // With the sound on, these two keys would give a hover and a click.
    world.Key(kKeyDown);
    world.Key(kKeyEnter);
    EXPECT_FALSE(world.Played(world.game.Scene.HoverSound));
    EXPECT_FALSE(world.Played(world.game.Scene.ClickSound));
}

TEST(MainMenu, ThePointerIsIgnoredUnderItsOwnDialogs) {
    MenuWorld world;
    TMainMenu& menu = world.Menus().MainMenu;
    world.Key(kKeyEscape);
    ASSERT_EQ(world.game.GameState, gsConfirmExitGame);
    // Help lies under the open question, so a click on it neither moves the focus nor opens the
    // panel, and the question stays.
    world.ClickOn(menu.Buttons[Entry::kHelp]);
    EXPECT_EQ(menu.Focus, Entry::kStartGame);
    EXPECT_FALSE(world.Menus().HelpMenu.Shown());
    EXPECT_EQ(world.game.GameState, gsConfirmExitGame);
}

TEST(MainMenu, EscapeAndExitAskTheSameQuestion) {
    for (const bool byKey : {true, false}) {
        MenuWorld world;
        if (byKey)
            world.Key(kKeyEscape);
        else
            world.ClickOn(world.Menus().MainMenu.Buttons[Entry::kExit]);
        EXPECT_EQ(world.game.GameState, gsConfirmExitGame);
        EXPECT_TRUE(world.Shown(world.Menus().ExitMenu.Panel));
        const auto texts = world.FrameTexts();
        // An ASSERT, because the next line reads texts[0] and must not run on an empty list.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "Exit The Game?");
    }
}

struct LinkCase {
    const char* name;
    std::uint8_t entry;
    const char* url;
};

// The flag in the pair is whether the game runs in a window.
class MainMenuLinks : public ::testing::TestWithParam<std::tuple<LinkCase, bool>> {};

TEST_P(MainMenuLinks, GoToTheDesktopWithTheExactAddress) {
    const auto& [c, windowed] = GetParam();
    MenuWorld world;
    world.game.Data.Settings.Windowed = windowed ? 1 : 0;
    // The menu minimises the window held in Loop, so one has to exist first. Its number is then
    // expected in the window log.
    world.game.Loop.Window = world.windows.CreateGameWindow({});
    // The options are opened first to show that following a link closes the open panel and returns
    // to the main menu.
    world.Menus().MainMenu.MenuOptions();
    ASSERT_EQ(world.game.GameState, gsOptions);
    world.Played(world.game.Scene.ClickSound);
    // Activated directly rather than by a click, and no click sound is expected.
    world.Menus().MainMenu.Activate(c.entry);
    ASSERT_EQ(world.shell.opened.size(), 1u);
    // Compared whole, so the percent escapes in the mail link must match character for character.
    EXPECT_EQ(world.shell.opened[0], c.url);
    EXPECT_EQ(world.windows.log.back(), "sysminimize " + std::to_string(world.game.Loop.Window));
    // In full screen the engine gives the display up until the game is restored.
    EXPECT_EQ(world.game.Loop.Request, windowed ? LoopRequest::None : LoopRequest::MinimisedWait);
    EXPECT_FALSE(world.Menus().OptMenu.Shown());
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_FALSE(world.Played(world.game.Scene.ClickSound));
}

INSTANTIATE_TEST_SUITE_P(
    Links, MainMenuLinks,
    ::testing::Combine(
        ::testing::Values(LinkCase{"WebSite", Entry::kWebSite, "https://gravewake.example.org"},
                          LinkCase{"Subscribe", Entry::kSubscribe, "https://gravewake.example.org/subscribe"},
                          LinkCase{
                              "TellAFriend", Entry::kTellAFriend,
                              "mailto:?subject=%20The%20Best%20Free%20Games%20%E2%80%93%20Try%20it%20now%21"
                              "&body=Hello%2C%20take%20a%20look%20at%20the%20real%20free%20games%3A%"
                              "20gravewake.example.org"}),
        ::testing::Bool()),
    [](const auto& tc) {
        return std::string(std::get<0>(tc.param).name) +
               (std::get<1>(tc.param) ? "InAWindow" : "InFullScreen");
    });

}  // namespace
}  // namespace gw::test
