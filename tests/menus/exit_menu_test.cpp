/*
 * Drives the one dialog that serves all the yes-or-no questions, and the notice shown while
 * sending. The game state selects which question it asks and what an answer leads to, so tests set
 * the state first, then call Show, then choose the Answer and press a key. The ExitToMenuTest
 * cases reach it from a running level, the others from the main menu.
 */
#include <filesystem>

#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

// A running level whose Escape has opened "Exit To Menu?".
class ExitToMenuTest : public ::testing::Test {
protected:
    ExitToMenuTest() {
        world.StartGame(1, 1);
        world.Key(kKeyEscape);
    }
    TExitMenu& dialog() { return world.Menus().ExitMenu; }
    MenuWorld world;
};

TEST_F(ExitToMenuTest, EscapeResumesWithTheMusicAtFullVolume) {
    ASSERT_EQ(world.game.GameState, gsConfirmExitToMenu);
    // The game music is muted rather than checked as stopped, so resuming has to bring its volume
    // back to 1.
    EXPECT_FLOAT_EQ(world.engine.SoundVolume(world.game.Scene.GameMusic), 0.0f);
    EXPECT_TRUE(world.engine.SpriteShown(world.game.Scene.CursorSprite));
    world.Key(kKeyEscape);
    EXPECT_EQ(world.game.GameState, gsPlaying);
    EXPECT_FLOAT_EQ(world.engine.SoundVolume(world.game.Scene.GameMusic), 1.0f);
    EXPECT_FALSE(world.engine.SpriteShown(world.game.Scene.CursorSprite));
    EXPECT_FALSE(world.Shown(dialog().Panel));
}

TEST_F(ExitToMenuTest, YesWithoutAPlaceReturnsToTheMenusWithAFreshGame) {
    // With a score of 0 there is no place in the records table, so Yes leads straight to the main
    // menu.
    world.Game().SetScore(0);
    dialog().Answer = TExitMenu::kYes;
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_EQ(world.game.MenuMode, 1);
    // Level 0, three lives and no monsters are the values of a game not yet started.
    EXPECT_EQ(world.Game().Level(), 0);
    EXPECT_EQ(world.Game().Lives(), 3);
    EXPECT_TRUE(world.Game().Actors().Monsters.empty());
    EXPECT_TRUE(world.Shown(world.game.Scene.MenuBackdrop));
    EXPECT_TRUE(world.Shown(world.Menus().MainMenu.Buttons[1].Base));
    EXPECT_FALSE(world.Shown(world.Game().View().Hud.Panel));
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
    // The next game's music is not left muted.
    EXPECT_FLOAT_EQ(world.engine.SoundVolume(world.game.Scene.GameMusic), 1.0f);
}

TEST_F(ExitToMenuTest, TheQuestionIsPrintedOverTheFrozenLevel) {
    // Read before the frame and compared exactly after it: while the question is open the level's
    // clock must not lose even one step.
    const double time = world.Game().State().TimeLeft;
    const auto texts = world.FrameTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Exit To Menu?");
    EXPECT_EQ(world.Game().State().TimeLeft, time);
    EXPECT_TRUE(world.Shown(world.Game().View().Hud.Panel));
}

TEST_F(ExitToMenuTest, ArrowsTogetherToggleOnce) {
    dialog().Answer = TExitMenu::kYes;
    // The pair is the telling case: if each key toggled by itself, two would cancel out and leave
    // Yes. Three keys toggled one by one would end on the same answer as a single toggle.
    world.Keys({kKeyLeft, kKeyRight});
    EXPECT_EQ(dialog().Answer, TExitMenu::kNo);
    world.Keys({kKeyUp, kKeyDown, kKeyLeft});
    EXPECT_EQ(dialog().Answer, TExitMenu::kYes);
}

TEST_F(ExitToMenuTest, TheMouseAnswers) {
    world.PointAtButton(dialog().NoButton);
    EXPECT_EQ(dialog().Answer, TExitMenu::kNo);
    world.Steps(50);
    // The glow levels off at 0.99, not at 1.
    EXPECT_FLOAT_EQ(dialog().NoButton.GlowLevel, 0.99f);
    world.ClickOn(dialog().NoButton);
    // Clicking No resumes the level, just as Escape does.
    EXPECT_EQ(world.game.GameState, gsPlaying);
}

struct AnswerCase {
    // Used as the test's name suffix, so it may hold only letters and digits.
    const char* name;
    TGameState state;
    std::uint8_t answer;
    TGameState stateAfter;
};

class DialogEnter : public ::testing::TestWithParam<AnswerCase> {};

// Enter on each answer of each question, over the main menu.
TEST_P(DialogEnter, RunsTheFocusedAnswer) {
    const AnswerCase& c = GetParam();
    MenuWorld world;
    TExitMenu& dialog = world.Menus().ExitMenu;
    world.game.SetGameState(c.state);
    dialog.Show();
    // Set after Show, so the case doesn't depend on the answer the dialog opens with.
    dialog.Answer = c.answer;
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, c.stateAfter);
    EXPECT_FALSE(world.Shown(dialog.Panel));
    // The records table must be on view again, not just named by the state.
    if (c.stateAfter == gsRecords) {
        EXPECT_TRUE(world.Menus().RecordsMenu.Shown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DialogEnter,
    ::testing::Values(AnswerCase{"ExitGameNo", gsConfirmExitGame, TExitMenu::kNo, gsMainMenu},
                      AnswerCase{"ClearRecordsYes", gsConfirmClearRecords, TExitMenu::kYes, gsRecords},
                      AnswerCase{"ClearRecordsNo", gsConfirmClearRecords, TExitMenu::kNo, gsRecords},
                      AnswerCase{"SendResultNo", gsConfirmSendResult, TExitMenu::kNo, gsRecords},
                      AnswerCase{"RetryNo", gsConnectFailed, TExitMenu::kNo, gsRecords}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(Dialog, ExitGameYesEndsTheRun) {
    MenuWorld world;
    world.Key(kKeyEscape);
    world.Menus().ExitMenu.Answer = TExitMenu::kYes;
    world.Key(kKeyEnter);
    // The run ends through the engine: once it reports that it is no longer rendering, the game is
    // over.
    EXPECT_EQ(world.engine.i3ImpactIsRendering(), 0);
}

TEST(Dialog, ExitGameNoClosesThePanelsButNotTheStartGameMenu) {
    MenuWorld world;
    TMenus& m = world.Menus();
    world.ClickOn(m.MainMenu.Buttons[TMainMenu::kStartGame]);
    world.Key(kKeyEscape);  // leaves the start-game panel
    world.ClickOn(m.MainMenu.Buttons[TMainMenu::kOptions]);
    world.ClickOn(m.MainMenu.Buttons[TMainMenu::kExit]);
    ASSERT_EQ(world.game.GameState, gsConfirmExitGame);
    EXPECT_TRUE(m.OptMenu.Shown());  // the panels stay behind the question
    // Opening the options may already have left a settings file. With it deleted here, finding one
    // later proves that closing the panel saved it.
    std::filesystem::remove(world.game.Files.SettingsPath());
    // Escape counts as No: it returns to the main menu and takes the options panel down as well.
    world.Key(kKeyEscape);
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_FALSE(m.OptMenu.Shown());
    EXPECT_TRUE(std::filesystem::exists(world.game.Files.SettingsPath()));
}

TEST(Dialog, ClearTheTableShownWhenAsked) {
    MenuWorld world;
    TMenus& m = world.Menus();
    world.game.Data.Records[1][0].Score = 99999;
    world.game.Data.Records[0][0].Score = 88888;
    // Table counts from 1 while Records counts from 0, so table 2 is Records[1]. Clearing it puts
    // the default best score of 3000 back in place of 99999, and the 88888 in the other table must
    // survive.
    m.RecordsMenu.Table = 2;
    world.game.SetGameState(gsConfirmClearRecords);
    m.ExitMenu.Show();
    m.ExitMenu.Answer = TExitMenu::kYes;
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.Data.Records[1][0].Score, 3000);
    EXPECT_EQ(world.game.Data.Records[0][0].Score, 88888);
}

TEST(Dialog, QuestionsArePrintedAsWritten) {
    const struct {
        TGameState state;
        std::vector<std::string> lines;
    } cases[] = {
        {gsConfirmExitGame, {"Exit The Game?"}},
        {gsConfirmClearRecords, {"Do You Want To", "Clear The High", "Scores Table?"}},
        {gsConfirmSendResult, {"Send The Result", "To World's", "Highscores page?"}},
        {gsSending, {"Please wait..."}},
        {gsConnectFailed, {"Can't connect", "to server! Repeat?"}},
    };
    for (const auto& c : cases) {
        MenuWorld world;
        world.game.SetGameState(c.state);
        world.Menus().ExitMenu.Show();
        // The whole list is compared, so the order and the line breaks count, and no other text
        // may be printed in that frame.
        EXPECT_EQ(world.FrameTexts(), c.lines) << GameStateName(c.state);
    }
}

TEST(Dialog, SendingTakesNoAnswer) {
    MenuWorld world;
    world.game.SetGameState(gsSending);
    world.Menus().ExitMenu.Show();
    // Enter, Escape and a click are each tried, as any of them would answer a real question. The
    // state may change only when the sending itself is over.
    world.Key(kKeyEnter);
    world.Key(kKeyEscape);
    world.ClickOn(world.Menus().ExitMenu.YesButton);
    EXPECT_EQ(world.game.GameState, gsSending);
}

}  // namespace
}  // namespace gw::test
