/*
 * Opens the help screen from the main menu and checks how its five pages turn by key and by mouse,
 * and how the panel fades and glows. Focus 1 is Back and 2 is Next. A key pointing at the other
 * button only moves the focus; a key pointing away from it, or Enter, turns the page.
 */
#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

class HelpMenuTest : public ::testing::Test {
protected:
    HelpMenuTest() { world.ClickOn(world.Menus().MainMenu.Buttons[TMainMenu::kHelp]); }
    THelpMenu& help() { return world.Menus().HelpMenu; }
    int ShownPages() {
        int shown = 0;
        for (int p = 1; p <= 5; ++p) shown += world.Shown(help().Pages[static_cast<std::size_t>(p)]) ? p : 0;
        return shown;  // the one page shown, or 0
    }
    MenuWorld world;
};

struct PageCase {
    const char* name;
    std::uint8_t page, focus;
    int key;
    std::uint8_t pageAfter, focusAfter;
    bool clickSound;
};

class HelpPaging : public HelpMenuTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HelpPaging, TurnsAndWraps) {
    const PageCase& c = GetParam();
    ASSERT_EQ(world.game.GameState, gsHelp);
    help().Page = c.page;
    help().Focus = c.focus;
    // Asked once and ignored, so that the click that opened the screen isn't taken for one made by
    // the key.
    world.Played(world.game.Scene.ClickSound);
    world.Key(c.key);
    EXPECT_EQ(help().Page, c.pageAfter);
    EXPECT_EQ(help().Focus, c.focusAfter);
    EXPECT_EQ(world.Played(world.game.Scene.ClickSound), c.clickSound);
    // Page was set by hand, which doesn't change the picture on view. Only a turn brings the two
    // together, so the shown page is checked only then.
    if (c.clickSound) {
        EXPECT_EQ(ShownPages(), c.pageAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpPaging,
    ::testing::Values(PageCase{"LeftFromTheFirstPageWraps", 1, 1, kKeyLeft, 5, 1, true},
                      PageCase{"RightFromTheLastPageWraps", 5, 2, kKeyRight, 1, 2, true},
                      PageCase{"RightFromBackOnlyMovesTheFocus", 3, 1, kKeyRight, 3, 2, false},
                      PageCase{"LeftFromNextOnlyMovesTheFocus", 3, 2, kKeyLeft, 3, 1, false},
                      PageCase{"EnterOnBack", 2, 1, kKeyEnter, 1, 1, true},
                      PageCase{"EnterOnNext", 2, 2, kKeyEnter, 3, 2, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(HelpMenuTest, ReopeningShowsTheFirstPage) {
    // The first Right only moves the focus from Back to Next and the second turns the page, so two
    // presses end on page 2.
    world.Key(kKeyRight);
    world.Key(kKeyRight);
    EXPECT_EQ(help().Page, 2);
    world.Key(kKeyEscape);
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_EQ(ShownPages(), 0);  // the page goes at once, the panel fades
    world.ClickOn(world.Menus().MainMenu.Buttons[TMainMenu::kHelp]);
    EXPECT_EQ(help().Page, 1);
    EXPECT_EQ(ShownPages(), 1);
    EXPECT_EQ(help().Focus, 2);  // the focus is kept
}

TEST_F(HelpMenuTest, TheMouseTurnsPages) {
    world.ClickOn(help().NextButton);
    world.ClickOn(help().NextButton);
    EXPECT_EQ(help().Page, 3);
    world.ClickOn(help().PreviousButton);
    EXPECT_EQ(help().Page, 2);
    EXPECT_EQ(help().Focus, 1);  // the pointer moved onto Back
}

TEST_F(HelpMenuTest, FadesAndGlowsTwiceAFrameWhileOpen) {
    EXPECT_EQ(help().Panel.Fade, 5);  // opened at 1, two steps in its frame
    world.Step();
    // Two steps of 2 a frame: 1 to 5 in the opening frame, then 5 to 9.
    EXPECT_EQ(help().Panel.Fade, 9);
    const float glow = help().PreviousButton.GlowLevel;
    world.Step();
    // Back has the focus, so its glow rises, by 0.02 twice in the frame.
    EXPECT_FLOAT_EQ(help().PreviousButton.GlowLevel, glow + 0.04f);
}

}  // namespace
}  // namespace gw::test
