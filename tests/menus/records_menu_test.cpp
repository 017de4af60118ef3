/*
 * Drives the records screen of a whole game world by keys, pointer and direct calls, then checks
 * the drawn text, the menu fields and the game state. Table (1 to 3) picks the list on screen,
 * Focus picks the clear button (1) or the world-page button (2), and OnTabs says whether the tabs
 * or those buttons take the keys. From there control goes to the clear question, to a browser page
 * or back to the main menu. Cases that need many inputs are value-parameterised; the rest set the
 * fields directly and step frames.
 */
#include <algorithm>

#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

class RecordsMenuTest : public ::testing::Test {
protected:
    RecordsMenuTest() {
        // The panel is opened and the state set by hand because no main-menu entry is pressed.
        // These are two separate things: several tests below check Shown() and GameState
        // independently.
        menu().Open();
        world.game.SetGameState(gsRecords);
    }
    TRecordsMenu& menu() { return world.Menus().RecordsMenu; }
    // Table and place count from 1 as on screen, while Records counts from 0: Entry(2, 1) is
    // Records[1][0]. Passing 0 would turn -1 into a huge index, so callers must stay at 1 or
    // above.
    TRecordEntry& Entry(int table, int place) {
        return world.game.Data
            .Records[static_cast<std::size_t>(table - 1)][static_cast<std::size_t>(place - 1)];
    }
    // The top line of the table on screen in a frame with this key pressed.
    std::string TopLineWith(int key) {
        // The key stays down while the frame is built, so the returned line shows what that same
        // frame drew. Releasing it afterwards lets the next call with the same key count as a new
        // press.
        world.Hold(key);
        const std::vector<std::string> texts = world.FrameTexts();
        world.Release(key);
        // A frame without text gives an empty string, which fails the caller's comparison instead
        // of reading the front of an empty vector.
        return texts.empty() ? std::string() : texts.front();
    }
    // A point of the game area, given in virtual-screen pixels.
    void PointAt(float x, float y) { world.PointAt(x, y); }

    MenuWorld world;
};

struct LineCase {
    const char* name;
    const char* entryName;
    std::int32_t score;
    const char* line;
};

class RecordsLine : public RecordsMenuTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RecordsLine, NameRightAlignedInTenThenThreeSpacesThenScoreInSix) {
    const LineCase& c = GetParam();
    Entry(1, 4).Name.Assign(c.entryName);
    Entry(1, 4).Score = c.score;
    const std::vector<std::string> texts = world.FrameTexts();
    // A fatal check, because the indexing up to texts[9] needs all ten lines to exist.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[3], c.line);
    EXPECT_EQ(texts[0], "Anonymous1     3000");
    EXPECT_EQ(texts[9], "Anonymous1      300");
}

INSTANTIATE_TEST_SUITE_P(Lines, RecordsLine,
                         ::testing::Values(LineCase{"FullName", "Jacqueline", 123456, "Jacqueline   123456"},
                                           LineCase{"ShortName", "Ann", 2100, "       Ann     2100"},
                                           LineCase{"SevenDigitsWiden", "Ann", 1234567,
                                                    "       Ann   1234567"},
                                           LineCase{"EmptyName", "", 0, "                  0"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Right steps through tables 1, 2, 3 and back to 1. The text is taken from the frame that handles
// the key, so a list lagging one frame behind its tab would fail here.
TEST_F(RecordsMenuTest, TabsFollowTheKeysAndTheLinesFollowOnTheSameFrame) {
    world.Key(kKeyUp);
    EXPECT_TRUE(menu().OnTabs);
    EXPECT_EQ(TopLineWith(kKeyRight), "Anonymous2     3000");
    EXPECT_EQ(menu().Table, 2);
    EXPECT_EQ(TopLineWith(kKeyRight), "Anonymous3     3000");
    EXPECT_EQ(menu().Table, 3);
    EXPECT_EQ(TopLineWith(kKeyRight), "Anonymous1     3000");
    EXPECT_EQ(menu().Table, 1);
}

// Starting fields, one key, and the table and focus expected afterwards. There is no expected
// value for onTabs, since Left and Right must leave it as it was.
struct MoveCase {
    const char* name;
    bool onTabs;
    std::uint8_t table, focus;
    int key;
    std::uint8_t toTable, toFocus;
};

class RecordsMove : public RecordsMenuTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(RecordsMove, KeysMoveAlongTabsOrButtonsAlwaysWithTheHoverSound) {
    const MoveCase& c = GetParam();
    menu().OnTabs = c.onTabs;
    menu().Table = c.table;
    menu().Focus = c.focus;
    // The result is dropped on purpose: the call is there so that the check after the key concerns
    // a sound started by that key.
    world.Played(world.game.Scene.HoverSound);
    world.Key(c.key);
    EXPECT_EQ(menu().Table, c.toTable);
    EXPECT_EQ(menu().Focus, c.toFocus);
    EXPECT_EQ(menu().OnTabs, c.onTabs);
    EXPECT_TRUE(world.Played(world.game.Scene.HoverSound));
}

// Tabs wrap, so Left from table 1 gives 3, but the two buttons stop at their ends. The hover sound
// is expected even in the cases that stay put. Each case also shows that the inactive field, Focus
// on the tabs or Table on the buttons, is not disturbed.
INSTANTIATE_TEST_SUITE_P(Keys, RecordsMove,
                         ::testing::Values(MoveCase{"LeftFromTheFirstTabWraps", true, 1, 1, kKeyLeft, 3, 1},
                                           MoveCase{"LeftAlongTheTabs", true, 3, 2, kKeyLeft, 2, 2},
                                           MoveCase{"RightToTheWorldPage", false, 1, 1, kKeyRight, 1, 2},
                                           MoveCase{"RightAtTheWorldPageStays", false, 1, 2, kKeyRight, 1, 2},
                                           MoveCase{"LeftToClear", false, 2, 2, kKeyLeft, 2, 1},
                                           MoveCase{"LeftAtClearStays", false, 2, 1, kKeyLeft, 2, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// Enter has two meanings here. On the tabs it just clears OnTabs and hands the keys back to the
// buttons; a second Enter then acts on Focus 1 and asks the question.
TEST_F(RecordsMenuTest, EnterOnTheTabsOnlyLeavesThemThenAsksToClearWithNoFocused) {
    menu().OnTabs = true;
    menu().Focus = 1;
    world.Key(kKeyEnter);
    EXPECT_FALSE(menu().OnTabs);
    EXPECT_EQ(world.game.GameState, gsRecords);
    EXPECT_TRUE(menu().Shown());

    world.Played(world.game.Scene.ClickSound);
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, gsConfirmClearRecords);
    // A newly built ExitMenu has kYes as its answer, so asking to clear has to set kNo itself.
    EXPECT_EQ(world.Menus().ExitMenu.Answer, TExitMenu::kNo);
    EXPECT_TRUE(world.Shown(world.Menus().ExitMenu.Panel));
    EXPECT_FALSE(menu().Shown());
    EXPECT_TRUE(world.Played(world.game.Scene.ClickSound));
}

// Default names carry their table's number and cleared ones do not, which tells the tables apart.
// With Table at 2, the top name there becomes plain "Anonymous" while tables 1 and 3 keep
// "Anonymous1" and "Anonymous3".
TEST_F(RecordsMenuTest, TheTableShownWhenAskedIsTheOneCleared) {
    menu().Table = 2;
    menu().AskClear();
    ClearRecordsYes(world.game.Host);
    EXPECT_EQ(Entry(2, 1).Name.Text(), "Anonymous");
    EXPECT_EQ(Entry(1, 1).Name.Text(), "Anonymous1");
    EXPECT_EQ(Entry(3, 1).Name.Text(), "Anonymous3");
    EXPECT_EQ(world.game.GameState, gsRecords);
}

class RecordsWorldPage : public RecordsMenuTest, public ::testing::WithParamInterface<int> {};

// The page numbers its types from 0, so table 1 asks for type 0 and table 3 for type 2. Opening
// the page also closes the panel and returns to the main menu.
TEST_P(RecordsWorldPage, OpensThePageOfTheShownTypeAndLeavesTheScreen) {
    menu().Table = static_cast<std::uint8_t>(GetParam());
    menu().Focus = 2;
    world.Key(kKeyEnter);
    ASSERT_EQ(world.shell.opened.size(), 1u);
    EXPECT_EQ(world.shell.opened[0], "http://127.0.0.1:8642/cgi/version.pl?prg=Gravewake&show&type=" +
                                         std::to_string(GetParam() - 1));
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_FALSE(menu().Shown());
    // In full screen the display is given up while the browser has it.
    EXPECT_EQ(world.game.Loop.Request, LoopRequest::MinimisedWait);
}

INSTANTIATE_TEST_SUITE_P(Types, RecordsWorldPage, ::testing::Values(1, 2, 3));

TEST_F(RecordsMenuTest, EscapeReturnsToTheMainMenu) {
    // The fixture never went through the main menu, so its buttons could still be visible from
    // construction. Hiding them first makes the later check prove that Escape shows them.
    world.Menus().MainMenu.HideButtons();
    world.Key(kKeyEscape);
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_FALSE(menu().Shown());
    EXPECT_TRUE(world.Shown(world.Menus().MainMenu.Buttons[1].Base));
    EXPECT_TRUE(world.shell.opened.empty());
}

TEST_F(RecordsMenuTest, FadesInWhenOpenedAndOutWhenLeft) {
    world.Steps(25);  // two updates a frame while the screen is active
    EXPECT_EQ(menu().Panel.Fade, 100);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(menu().Background.Mesh), 1.0f);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(menu().Tabs[2].Base.Mesh), 1.0f);
    world.Key(kKeyEscape);
    // Twice as many frames as for the fade-in, because the double update applies just while the
    // screen is active.
    world.Steps(50);
    EXPECT_EQ(menu().Panel.Fade, 0);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(menu().Caption.Mesh), 0.0f);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(menu().ClearButton.Base.Mesh), 0.0f);
}

// Tabs is indexed from 0, so table 3 is Tabs[2]. A full glow settles at 0.99, not 1, and an unlit
// one returns to exactly 0.
TEST_F(RecordsMenuTest, TheShownTabAndTheFocusedButtonGlow) {
    menu().Table = 3;
    menu().Focus = 2;
    world.Steps(30);
    EXPECT_FLOAT_EQ(menu().Tabs[2].GlowLevel, 0.99f);
    EXPECT_FLOAT_EQ(menu().Tabs[0].GlowLevel, 0.0f);
    EXPECT_FLOAT_EQ(menu().WorldButton.GlowLevel, 0.99f);
    EXPECT_FLOAT_EQ(menu().ClearButton.GlowLevel, 0.0f);
    world.Key(kKeyUp);  // on the tabs neither button glows
    world.Steps(60);
    EXPECT_FLOAT_EQ(menu().WorldButton.GlowLevel, 0.0f);
    EXPECT_FLOAT_EQ(menu().Tabs[2].GlowLevel, 0.99f);
}

struct HoverCase {
    const char* name;
    float x, y;  // virtual-screen pixels
    std::uint8_t table, focus;
    bool onTabs, sound;
};

class RecordsHover : public RecordsMenuTest, public ::testing::WithParamInterface<HoverCase> {};

// At x 165 both tab 1 (-20..200) and tab 2 (130..350) match, and the result is table 2. At x 500
// tab 3 no longer answers, so its right edge is exclusive. A pointer over nothing leaves all three
// fields as they were. Tabs change silently, while reaching the world button plays the hover
// sound.
TEST_P(RecordsHover, PointerChoosesTabOrButton) {
    const HoverCase& c = GetParam();
    world.Played(world.game.Scene.HoverSound);
    PointAt(c.x, c.y);
    EXPECT_EQ(menu().Table, c.table);
    EXPECT_EQ(menu().Focus, c.focus);
    EXPECT_EQ(menu().OnTabs, c.onTabs);
    EXPECT_EQ(world.Played(world.game.Scene.HoverSound), c.sound);
}

// Tab 1 answers over x -20..200, tab 2 over 130..350, tab 3 over 280..500.
INSTANTIATE_TEST_SUITE_P(
    Pointer, RecordsHover,
    ::testing::Values(HoverCase{"TabThreeShowsItsTableQuietly", 450, 135, 3, 1, true, false},
                      HoverCase{"WhereTwoTabsOverlapTheLaterWins", 165, 135, 2, 1, true, false},
                      HoverCase{"WorldPageButton", 350, 500, 1, 2, false, true},
                      HoverCase{"TabMarginIsOutside", 500, 135, 1, 1, false, false},
                      HoverCase{"NothingThere", 700, 580, 1, 1, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RecordsMenuTest, ClickOnClearAsksAndOnTheWorldButtonOpensThePage) {
    world.ClickOn(menu().ClearButton);
    EXPECT_EQ(world.game.GameState, gsConfirmClearRecords);
    EXPECT_EQ(world.Menus().ExitMenu.Answer, TExitMenu::kNo);

    // The clear question closed the panel and changed the state, so both are restored before the
    // second click. The single opened page counted below also proves that the first click opened
    // none.
    world.game.SetGameState(gsRecords);
    menu().Open();
    world.ClickOn(menu().WorldButton);
    EXPECT_EQ(world.shell.opened.size(), 1u);
    EXPECT_EQ(world.game.GameState, gsMainMenu);
}

// The pointer resting on the tab already selects table 2; the click must not add a question or a
// page to that.
TEST_F(RecordsMenuTest, ClickOnATabChangesNothingMore) {
    world.ClickOn(menu().Tabs[1]);
    EXPECT_EQ(menu().Table, 2);
    EXPECT_EQ(world.game.GameState, gsRecords);
    EXPECT_TRUE(world.shell.opened.empty());
}

TEST_F(RecordsMenuTest, AnEngineRestartKeepsTheChoiceAndTheOpenPanel) {
    menu().Table = 3;
    menu().Focus = 2;
    // The engine goes away but the menu object does not, so Table and Focus must come through the
    // rebuild unchanged. The alpha check afterwards shows that the new background mesh is attached
    // to the fading panel.
    world.engine.i3ImpactClose();
    world.engine.i3ImpactOpen(1, 0);
    SceneConstruction(world.game);
    EXPECT_EQ(menu().Table, 3);
    EXPECT_EQ(menu().Focus, 2);
    EXPECT_TRUE(menu().Shown());
    world.Steps(25);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(menu().Background.Mesh), 1.0f);
}

}  // namespace
}  // namespace gw::test
