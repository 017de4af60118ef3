/*
 * Runs the ways a level can end, frame by frame: time over, death, game over and reaching the end.
 * An ending lasts a fixed number of frames, then builds a level anew, goes on to the game-over
 * phase or leaves play for the name entry or the menu. The tests put the game just before such a
 * moment, step it and count frames until the level count, the phase or the game state changes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/hero.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

constexpr int kMessageFrames = 20 + 252 + 20 + 1;  // grow, pulse, shrink, gone
// The game-over delay is 3.0, so 77 frames pass for each unit of it.
constexpr int kGameOverFrames = 231;

class LevelEndTest : public ::testing::Test {
protected:
    LevelEndTest() {
        world.StartGame(1, 1);
        g.Actors().Monsters.clear();  // nothing may hurt the hero while the phases run
    }

    // Frames until the game leaves gsPlaying or builds a level anew (at most
    // `limit`).
    int RunWhilePlaying(int limit) {
        int frames = 0;
        // A restarted level stays in gsPlaying, so the state alone would miss it; the count of
        // level starts shows it. The limit ends the loop if neither changes.
        const int starts = world.LevelStarts;
        while (world.game.GameState == gsPlaying && world.LevelStarts == starts && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }
    int RunUntilGameOver(int limit) {
        int frames = 0;
        // Game over is a phase within gsPlaying, so the loop watches the phase and not the state.
        while (g.State().Phase != LevelPhase::GameOver && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }
    bool Printed(std::string_view text) {
        const auto texts = world.engine.PrintedTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    LevelWorld world;
    TGame& g = world.Game();
};

TEST_F(LevelEndTest, TimeOverWithTwoLivesRestartsTheLevelWithTheHealthLeft) {
    g.SetLives(2);
    g.SetHealth(3);
    // Less than one frame's time, so the next step takes the clock below zero.
    g.State().TimeLeft = 0.005;
    world.Step();
    ASSERT_EQ(g.State().Phase, LevelPhase::TimeOver);
    const double stopped = g.State().TimeLeft;
    EXPECT_LT(stopped, 0);
    world.Steps(100);
    EXPECT_EQ(g.State().TimeLeft, stopped);  // the timer stands while the message runs
    g.DrawHud();
    EXPECT_TRUE(Printed("00:01"));
    const int starts = world.LevelStarts;
    // The 100 steps above are already part of the message, hence the sum.
    const int frames = 100 + RunWhilePlaying(1000);
    EXPECT_NEAR(frames, kMessageFrames, 2);
    EXPECT_EQ(world.LevelStarts, starts + 1);
    EXPECT_EQ(world.game.GameState, gsPlaying);
    EXPECT_NE(g.State().Phase, LevelPhase::TimeOver);
    EXPECT_NEAR(static_cast<double>(g.State().TimeLeft), 180.0, 1e-12);
    EXPECT_EQ(g.Level(), 1);
    EXPECT_EQ(g.Lives(), 1);
    // Time over costs a life but leaves the health as it was, whereas a death fills it up to 5
    // again.
    EXPECT_EQ(g.Health(), 3);
}

// Reaching the end in the frame the clock runs out counts as out of time.
TEST_F(LevelEndTest, EndReachedAsTheClockRunsOutLosesALife) {
    // Emptied so that no bonus or platform can affect the hero once he is moved to the end.
    g.Actors().Bonuses.clear();
    g.Actors().Platforms.clear();
    world.Hero().X = 10.5;
    g.State().TimeLeft = 0.005;
    world.Step();
    ASSERT_EQ(g.State().Phase, LevelPhase::TimeOver);
    const int starts = world.LevelStarts;
    RunWhilePlaying(1000);
    EXPECT_EQ(world.LevelStarts, starts + 1);
    EXPECT_EQ(g.Level(), 1);
    EXPECT_EQ(g.Lives(), 2);
}

TEST_F(LevelEndTest, TimeOverMessageIsPrintedWhileItRuns) {
    g.State().TimeLeft = 0.005;
    world.Step();
    world.Step();
    // Texts of the earlier steps are cleared, so the message must come from the one Update below.
    world.engine.iPrintsHide();
    g.Update();
    EXPECT_TRUE(Printed("TIME IS OVER!"));
}

TEST_F(LevelEndTest, TimeOverOnTheLastLifeEndsTheGame) {
    g.SetLives(1);
    g.State().TimeLeft = 0.005;
    RunUntilGameOver(1000);
    EXPECT_EQ(g.State().Phase, LevelPhase::GameOver);
    // The last life is not taken: the count stays at 1.
    EXPECT_EQ(g.Lives(), 1);
    EXPECT_EQ(world.game.GameState, gsPlaying);
}

struct GameOverCase {
    const char* name;
    std::int32_t score;
    std::uint8_t state;
    int place;  // 0: none
};

// Uses WithParamInterface rather than TestWithParam, because LevelEndTest already brings in
// testing::Test and a second copy of that base would be ambiguous.
class GameOverTest : public LevelEndTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverTest, LeadsToTheNameEntryOrTheMenu) {
    const GameOverCase& c = GetParam();
    world.game.Data.DifficultyType = 2;
    g.SetScore(c.score);
    g.SetLives(1);
    g.State().TimeLeft = 0.005;
    RunUntilGameOver(1000);
    ASSERT_EQ(g.State().Phase, LevelPhase::GameOver);
    const int frames = RunWhilePlaying(1000);
    EXPECT_NEAR(frames, kGameOverFrames, 1);
    EXPECT_EQ(world.game.GameState, c.state);
    EXPECT_NE(g.State().Phase, LevelPhase::GameOver);
    // The delay is full again, ready for the next game over.
    EXPECT_EQ(g.State().GameOverDelay, 3.0);
    if (c.place) {
        EXPECT_EQ(world.game.Data.RecordPlace, c.place);
        EXPECT_EQ(g.Score(), c.score);  // kept for the name entry
        EXPECT_EQ(world.game.MenuMode, 0);
    } else {
        EXPECT_EQ(g.Score(), 0);  // a new game at once
        EXPECT_EQ(g.Lives(), 3);
        EXPECT_EQ(g.Level(), 0);
        EXPECT_EQ(world.game.MenuMode, 1);
        EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
        EXPECT_FALSE(world.engine.SoundIsPlaying(world.game.Scene.GameMusic));
    }
}

// The tenth place holds 300 and a tie does not enter, so 301 is the lowest score that gets a
// place; 3001 passes the first.
INSTANTIATE_TEST_SUITE_P(Scores, GameOverTest,
                         ::testing::Values(GameOverCase{"no_place", 0, gsMainMenu, 0},
                                           GameOverCase{"equal_to_tenth", 300, gsMainMenu, 0},
                                           GameOverCase{"just_above_tenth", 301, gsNameEntryName, 10},
                                           GameOverCase{"above_first", 3001, gsNameEntryName, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelEndTest, DeathDelayTakesALifeAndRestoresHealth) {
    g.SetLives(3);
    g.SetHealth(0);
    world.Hero().Y = -4;  // the body sinks to the ground meanwhile
    g.StartDyingDelay();
    const int starts = world.LevelStarts;
    const int frames = RunWhilePlaying(200);
    EXPECT_EQ(frames, 77);
    EXPECT_EQ(world.LevelStarts, starts + 1);
    EXPECT_EQ(world.Hero().Y, -8);
    EXPECT_EQ(g.Lives(), 2);
    EXPECT_EQ(g.Health(), 5);
    EXPECT_EQ(g.Level(), 1);
}

TEST_F(LevelEndTest, DeathOnTheLastLifeEndsTheGame) {
    g.SetLives(1);
    g.SetHealth(0);
    g.StartDyingDelay();
    // The same 77 frames as in the test above, but here they lead to game over and no life is
    // taken.
    world.Steps(77);
    EXPECT_EQ(g.State().Phase, LevelPhase::GameOver);
    EXPECT_EQ(g.Lives(), 1);
}

TEST_F(LevelEndTest, ReachingTheEndCompletesTheLevel) {
    g.Actors().Bonuses.clear();
    g.Actors().Platforms.clear();
    world.Hero().X = 10.5;
    world.Step();
    ASSERT_EQ(g.State().Phase, LevelPhase::LevelComplete);
    const int starts = world.LevelStarts;
    // The step that reached the end is counted in as well.
    const int frames = 1 + RunWhilePlaying(1000);
    EXPECT_NEAR(frames, kMessageFrames + 1, 2);
    EXPECT_EQ(world.LevelStarts, starts + 1);
    EXPECT_NE(g.State().Phase, LevelPhase::LevelComplete);
    EXPECT_EQ(world.Hero().X, -10);
    EXPECT_EQ(g.Level(), 2);
    // Level 2 starts with 165, which is 15 less than level 1.
    EXPECT_NEAR(static_cast<double>(g.State().TimeLeft), 165.0, 1e-12);
}

}  // namespace
}  // namespace gw::test
