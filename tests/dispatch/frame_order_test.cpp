/*
 * Pins down which screen calls one frame makes for each tested state, and in what order. A test
 * sets the state, runs a frame through the real dispatch and compares the recorded calls and the
 * state left behind. Most tests use the fixture's recorder, which never changes the state itself;
 * others swap in screens that do, or that record nothing, to see how the dispatch reacts within
 * the frame.
 */
#include "scene/tgame.h"
#include "tests/dispatch/dispatch_fixture.h"

namespace gw::test {
namespace {

using Calls = std::vector<std::string>;

// The five screens that fade and glow by themselves every frame.
Calls WithEveryFrame(Calls before, const Calls& after = {}) {
    for (const char* c : {"TOptMenu.Update", "THelpMenu.Update", "TMainMenu.Update", "TRecordsMenu.Update",
                          "TStartGameMenu.Update"})
        before.push_back(c);
    // The five shared calls sit between the two lists: "before" holds what the state runs ahead of
    // them, "after" what follows.
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

struct OrderCase {
    const char* name;
    TGameState state;
    // The complete list for one frame, repeats included; a missing, extra or misplaced call fails
    // the case.
    Calls calls;
    TGameState stateAfter;
};

class ScreenOrder : public DispatchTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ScreenOrder, FollowsTheState) {
    // Replaces the main menu state that the fixture's constructor sets.
    game.SetGameState(GetParam().state);
    Frame();
    EXPECT_EQ(screens->calls, GetParam().calls);
    EXPECT_EQ(game.GameState, GetParam().stateAfter);
}

// The question is drawn ahead of the five shared updates and the dialog's own update runs after
// them. Leaving for the menu adds the HUD on top, so that case spells out its list.
const Calls kDialog = WithEveryFrame({"TExitMenu.DrawQuestion"}, {"TExitMenu.Update"});

// Help and records get their own update in addition to the shared one, so it appears twice in
// their lists. Only gsNextLevel ends in a different state: the level start is followed by
// gsPlaying and the HUD within that frame.
INSTANTIATE_TEST_SUITE_P(
    States, ScreenOrder,
    ::testing::Values(
        OrderCase{"MainMenu", gsMainMenu, WithEveryFrame({}), gsMainMenu},
        OrderCase{"StartGameMenu", gsStartGameMenu, WithEveryFrame({}), gsStartGameMenu},
        OrderCase{"Options", gsOptions, WithEveryFrame({}), gsOptions},
        OrderCase{"OptionsCountry", gsOptionsCountry, WithEveryFrame({}), gsOptionsCountry},
        OrderCase{"BossKeyCapture", gsBossKeyCapture, WithEveryFrame({}), gsBossKeyCapture},
        OrderCase{"HelpTwice", gsHelp, WithEveryFrame({"THelpMenu.Update"}), gsHelp},
        OrderCase{"RecordsTwice", gsRecords, WithEveryFrame({"TRecordsMenu.Update"}), gsRecords},
        OrderCase{"ConfirmExitGame", gsConfirmExitGame, kDialog, gsConfirmExitGame},
        OrderCase{"ConfirmClearRecords", gsConfirmClearRecords, kDialog, gsConfirmClearRecords},
        OrderCase{"ConfirmSendResult", gsConfirmSendResult, kDialog, gsConfirmSendResult},
        OrderCase{"ConnectFailed", gsConnectFailed, kDialog, gsConnectFailed},
        OrderCase{"ConfirmExitToMenuOverTheHud", gsConfirmExitToMenu,
                  WithEveryFrame({"TExitMenu.DrawQuestion"}, {"TExitMenu.Update", "TGame.DrawHud"}),
                  gsConfirmExitToMenu},
        OrderCase{"SendingAsksOnly", gsSending, WithEveryFrame({"TExitMenu.DrawQuestion"}), gsSending},
        OrderCase{"NameEntry", gsNameEntry, WithEveryFrame({"TRecordInputMenu.Update"}), gsNameEntry},
        OrderCase{"NameEntryName", gsNameEntryName, WithEveryFrame({"TRecordInputMenu.Update"}),
                  gsNameEntryName},
        OrderCase{"NameEntryCountry", gsNameEntryCountry, WithEveryFrame({"TRecordInputMenu.Update"}),
                  gsNameEntryCountry},
        OrderCase{"Playing", gsPlaying, WithEveryFrame({"TGame.Update"}, {"TGame.DrawHud"}), gsPlaying},
        OrderCase{"PausedKeepsTheHud", gsPaused, WithEveryFrame({}, {"TGame.DrawHud"}), gsPaused},
        OrderCase{"NextLevelStartsAndPlaysInTheSameFrame", gsNextLevel,
                  WithEveryFrame({"TGame.StartLevel"}, {"TGame.DrawHud"}), gsPlaying}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A screen that changes the state is followed by the steps of the new one
// in the same frame.
class LevelEnds final : public ScreenUpdates {
public:
    void GameUpdate(GameContext& game) override {
        calls.push_back("TGame.Update");
        // Changes the state in the middle of the dispatch, after the frame has already entered its
        // playing step.
        game.SetGameState(gsNextLevel);
    }
    void GameStartLevel(GameContext&) override { calls.push_back("TGame.StartLevel"); }
    void GameDrawHud(GameContext&) override { calls.push_back("TGame.DrawHud"); }
    Calls calls;
};

TEST_F(DispatchTest, ALevelThatEndsDuringItsUpdateIsRebuiltInTheSameFrame) {
    auto screensThatEnd = std::make_unique<LevelEnds>();
    // Taken before the move, since game.Screens owns the object from then on. The assignment also
    // destroys the fixture's recorder, so "screens" must not be used in this test any more.
    LevelEnds* ends = screensThatEnd.get();
    game.Screens = std::move(screensThatEnd);
    game.SetGameState(gsPlaying);
    Frame();
    // One update only: after the rebuild the state is gsPlaying again, but the new level waits for
    // the next frame for its first update.
    EXPECT_EQ(ends->calls, (Calls{"TGame.Update", "TGame.StartLevel", "TGame.DrawHud"}));
    EXPECT_EQ(game.GameState, gsPlaying);
}

TEST_F(DispatchTest, NoHudOnceTheGameIsOver) {
    // The recorder still receives the update calls, so this object only supplies the phase and
    // nothing advances it between frames.
    game.Game = std::make_unique<TGame>(game);
    game.Game->State().Phase = LevelPhase::GameOver;
    // These are the three states whose frames otherwise include the HUD.
    for (TGameState state : {gsPlaying, gsPaused, gsConfirmExitToMenu}) {
        game.SetGameState(state);
        Frame();
    }
    // The recorder is not cleared between frames, so this zero covers all three of them.
    EXPECT_EQ(screens->Count("TGame.DrawHud"), 0);
    // The state is still gsConfirmExitToMenu from the loop. Changing only the phase brings the HUD
    // back, which shows that the phase had suppressed it.
    game.Game->State().Phase = LevelPhase::Playing;
    Frame();
    EXPECT_EQ(screens->Count("TGame.DrawHud"), 1);
}

TEST_F(DispatchTest, WithoutAGameObjectTheGameStepsAreSkipped) {
    // The plain base class takes the recorder's place, so only the state can be checked here. The
    // move from gsNextLevel to gsPlaying must happen even so.
    game.Screens = std::make_unique<ScreenUpdates>();
    game.SetGameState(gsPlaying);
    Frame();
    EXPECT_EQ(game.GameState, gsPlaying);
    game.SetGameState(gsNextLevel);
    Frame();
    EXPECT_EQ(game.GameState, gsPlaying);
}

}  // namespace
}  // namespace gw::test
