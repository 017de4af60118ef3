// The jingles that close a level: each at its moment, once, only with sound
// on, with the game music dipped under it until the next level starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/level_world.h"

namespace gw::test {
namespace {

struct JingleCase {
    const char* label;
    LevelPhase phase;                          // the phase the jingle belongs to
    std::function<void(LevelWorld&)> provoke;  // what leads play there
    std::int32_t GameView::*jingle;
};

constexpr int kMessageFrames = 20 + 252 + 20 + 1;

void ReachTheEnd(LevelWorld& world) {
    world.Game().Actors().Bonuses.clear();
    world.Game().Actors().Platforms.clear();
    world.Hero().X = 10.5;
}
void RunOutOfTime(LevelWorld& world) {
    world.Game().State().TimeLeft = 0.005;
}
void RunOutOfTimeOnTheLastLife(LevelWorld& world) {
    world.Game().SetLives(1);
    world.Game().State().TimeLeft = 0.005;
}

class LevelJingles : public ::testing::TestWithParam<std::tuple<JingleCase, bool>> {
protected:
    LevelJingles() {
        world.game.Data.Settings.MusicOn = 1;
        world.StartGame(1, 1);
        world.game.Data.Settings.SoundOn = std::get<1>(GetParam()) ? 1 : 0;
        world.Game().Actors().Monsters.clear();  // nothing may hurt the hero meanwhile
    }
    // Whether the sound was started since the last call for it.
    bool Started(std::int32_t sound) {
        const bool playing = world.engine.SoundIsPlaying(sound);
        world.engine.iSoundStop(sound, 0);
        return playing;
    }
    float Music() const { return world.engine.SoundVolume(world.game.Scene.GameMusic); }

    LevelWorld world;
};

TEST_P(LevelJingles, PlaysOnceAtItsMomentWithTheMusicDipped) {
    const auto& [c, soundOn] = GetParam();
    TGame& g = world.Game();
    const std::int32_t jingle = g.View().*c.jingle;
    ASSERT_NE(jingle, 0);
    c.provoke(world);
    int frames = 0;
    while (g.State().Phase != c.phase && frames < 2 * kMessageFrames) {
        world.Step();
        ++frames;
        // The time-over jingle comes before game over; that one is not ours.
        if (c.phase == LevelPhase::GameOver && g.State().Phase != LevelPhase::GameOver) Started(jingle);
    }
    ASSERT_EQ(g.State().Phase, c.phase);
    EXPECT_EQ(Started(jingle), soundOn);
    EXPECT_FLOAT_EQ(Music(), soundOn ? 0.3f : 1.0f);

    // Never again while the phase runs.
    for (int i = 0; i < 60 && g.State().Phase == c.phase; ++i) {
        world.Step();
        EXPECT_FALSE(Started(jingle)) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LevelJingles,
    ::testing::Combine(::testing::Values(JingleCase{"LevelComplete", LevelPhase::LevelComplete, ReachTheEnd,
                                                    &GameView::SoundLevelComplete},
                                         JingleCase{"TimeOver", LevelPhase::TimeOver, RunOutOfTime,
                                                    &GameView::SoundOutOfTime},
                                         JingleCase{"GameOver", LevelPhase::GameOver,
                                                    RunOutOfTimeOnTheLastLife, &GameView::SoundGameOver}),
                       ::testing::Bool()),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).label) +
               (std::get<1>(test.param) ? "SoundOn" : "SoundOff");
    });

class LevelJingleMusic : public ::testing::Test {
protected:
    LevelJingleMusic() {
        world.game.Data.Settings.SoundOn = 1;
        world.game.Data.Settings.MusicOn = 1;
        world.StartGame(1, 1);
        world.Game().Actors().Monsters.clear();
    }
    float Music() const { return world.engine.SoundVolume(world.game.Scene.GameMusic); }
    LevelWorld world;
};

TEST_F(LevelJingleMusic, TheNextLevelStartsAtFullVolume) {
    ReachTheEnd(world);
    world.Step();
    ASSERT_EQ(world.Game().State().Phase, LevelPhase::LevelComplete);
    EXPECT_LT(Music(), 1.0f);
    const int starts = world.LevelStarts;
    for (int i = 0; i < 2 * kMessageFrames && world.LevelStarts == starts; ++i) world.Step();
    ASSERT_EQ(world.LevelStarts, starts + 1);
    world.Step();
    EXPECT_EQ(world.Game().State().Phase, LevelPhase::Playing);
    EXPECT_FLOAT_EQ(Music(), 1.0f);
}

// A pause during the message mutes the music; going on brings back the dip,
// not the full level.
TEST_F(LevelJingleMusic, APauseDuringTheMessageComesBackDipped) {
    RunOutOfTime(world);
    world.Step();
    ASSERT_EQ(world.Game().State().Phase, LevelPhase::TimeOver);
    world.Press(kKeyP);
    ASSERT_EQ(world.game.GameState, gsPaused);
    EXPECT_FLOAT_EQ(Music(), 0.0f);
    world.Press(kKeyP);
    ASSERT_EQ(world.game.GameState, gsPlaying);
    EXPECT_FLOAT_EQ(Music(), 0.3f);
}

}  // namespace
}  // namespace gw::test
