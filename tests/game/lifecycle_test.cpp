/*
 * Checks what survives and what is reset when a level starts, a level is left, a new game begins,
 * the player returns to the menus, or the engine is closed and reopened. Most tests start from a
 * running level 1 of type 1, spoil the state by hand, make one lifecycle call and compare. NewGame
 * empties everything and leaves the level number at 0; StartLevel then raises it and sets the
 * time. The last part sends start requests through the script directive and follows an accepted
 * one into the running level.
 */
#include <gtest/gtest.h>

#include <span>

#include "actors/hero.h"
#include "scene/script_directives.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

struct TimeCase {
    int type, level;
    double seconds;
};

class LevelTimeTest : public ::testing::TestWithParam<TimeCase> {};

// The tolerance is far below the 0.013 seconds a frame takes off, so the frame that builds the
// level must not run the timer down.
TEST_P(LevelTimeTest, TimerStartsAtTheLevelsTime) {
    LevelWorld world;
    world.StartGame(GetParam().type, GetParam().level);
    EXPECT_NEAR(static_cast<double>(world.Game().State().TimeLeft), static_cast<double>(GetParam().seconds),
                1e-12);
}

// At the same level each higher type has 20 seconds less. Level 2 has 15 seconds less than level
// 1, and level 10 another 12 less, as in 180, 165 and 153 for type 1.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTimeTest,
                         ::testing::Values(TimeCase{1, 1, 180}, TimeCase{2, 1, 160}, TimeCase{3, 1, 140},
                                           TimeCase{1, 2, 165}, TimeCase{2, 2, 145}, TimeCase{3, 2, 125},
                                           TimeCase{1, 10, 153}, TimeCase{2, 10, 133}, TimeCase{3, 10, 113}));

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { world.StartGame(1, 1); }
    LevelWorld world;
    // Bound before the constructor body starts the game, so world must stay declared above it, and
    // StartGame must keep the same TGame object.
    TGame& g = world.Game();
};

TEST_F(LifecycleTest, LevelStartClearsThePhasesAndShowsTheLevel) {
    EXPECT_EQ(world.game.GameState, gsPlaying);
    EXPECT_EQ(g.Level(), 1);
    EXPECT_EQ(g.Lives(), 3);
    EXPECT_EQ(g.Health(), 5);
    EXPECT_EQ(g.Ammo(), 0);
    EXPECT_EQ(g.State().Phase, LevelPhase::Playing);
    EXPECT_FALSE(g.State().Power.Active);
    // A Shown of -1 means the message is not up; the two delays below use -1 in the same way for
    // not running.
    EXPECT_EQ(g.State().TimeOverMessage.Shown, -1);
    EXPECT_EQ(g.State().CompleteMessage.Shown, -1);
    EXPECT_EQ(g.State().DyingDelay, -1);
    EXPECT_EQ(g.State().BlinkTime, -1);
    EXPECT_EQ(world.game.Scene.ProgressPosition, 1);
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.GameMusic));
}

TEST_F(LifecycleTest, LevelStartStepsTheBarRendersAndWaitsOneSecond) {
    g.LeaveLevel();
    // Both counters already hold the frames and the sleep of the construction and of the first
    // level, so only the differences tell about this start.
    const int framesBefore = world.RenderedFrames();
    const std::uint64_t sleptBefore = world.clock.slept_ms;
    g.StartLevel();
    EXPECT_EQ(world.RenderedFrames() - framesBefore, 1 + 8);  // the first picture, then eight steps to 9
    // The wait is slept on the manual clock, which adds it to slept_ms, so the test itself does
    // not last a second.
    EXPECT_EQ(world.clock.slept_ms - sleptBefore, 1000u);
    EXPECT_EQ(world.game.Scene.ProgressPosition, 1);
    EXPECT_EQ(g.Level(), 2);
}

TEST_F(LifecycleTest, NewGameEmptiesTheLevelAndResetsTheCounters) {
    g.SetScore(500);
    g.SetAmmo(7);
    g.SetLives(1);
    g.SetHealth(2);
    world.Hero().X = 3;
    g.NewGame();
    EXPECT_EQ(g.Score(), 0);
    // The level is 0 and not 1 because StartLevel raises it before building, as the end of this
    // test shows.
    EXPECT_EQ(g.Level(), 0);
    EXPECT_EQ(g.Lives(), 3);
    EXPECT_EQ(g.Health(), 5);
    EXPECT_EQ(g.Ammo(), 0);
    EXPECT_TRUE(g.Actors().Platforms.empty() && g.Actors().Monsters.empty() && g.Actors().Bonuses.empty() &&
                g.Actors().Graves.empty());
    // Off to the left at -10 is where the hero is parked while no level is running.
    EXPECT_EQ(world.Hero().X, -10);
    EXPECT_FALSE(world.engine.SoundIsPlaying(world.game.Scene.GameMusic));
    g.StartLevel();
    EXPECT_EQ(g.Level(), 1);
    EXPECT_NEAR(static_cast<double>(g.State().TimeLeft), 180.0, 1e-12);
}

// A run starts from the seed, the settings, the type and the level: what a
// game leaves behind in the program (a stake in flight, trails, sparks, the
// animation clocks, the end messages' animation, the power-up, the
// game-over delay) must not reach the next game, or its checker (a fresh
// program) would play another game.
TEST_F(LifecycleTest, ANewGameKeepsNothingOfTheOneBefore) {
    // Everything from here to NewGame gets a value that a fresh program would not have, so a field
    // that the reset misses shows up in the checks below.
    THero& hero = world.Hero();
    hero.Missiles[3].Launch(0, 2, -8);
    hero.Sparks[1].Life = 0.4;
    hero.Puffs[2].Life = 0.4;
    g.Actors().ZombieParticles[5].Life = 0.3;
    g.Actors().WitchParticles[7].Life = 0.3;
    for (Timer* t : {&hero.AnimTick, &hero.StepSoundTick, &hero.PuffTick}) t->Start(5000);
    hero.PlatformIndex = 4;
    hero.ScrollSteps = 40;
    hero.JumpCounter = 7;
    g.State().GameOverDelay = 1.2;
    g.State().CompleteMessage.Start();
    g.State().TimeOverMessage.Start();
    g.View().Hud.TimePulse = 2;
    g.StartPower();
    g.State().Phase = LevelPhase::Dying;
    g.State().TimeLeft = 12.5;
    g.State().DyingDelay = 0.4;
    g.State().BlinkTime = 0.7;
    g.NewGame();

    // Free on every missile means that none is still in flight, including number 3 launched above.
    for (const THeroMissile& m : hero.Missiles) EXPECT_TRUE(m.Free);
    // The four particle arrays are viewed as spans so that one loop covers them all. A negative
    // Life marks a slot with nothing in it, so the lives of 0.3 and 0.4 set above must be gone.
    for (const std::span<const ParticleSlot> slots :
         {std::span<const ParticleSlot>(hero.Sparks), std::span<const ParticleSlot>(hero.Puffs),
          std::span<const ParticleSlot>(g.Actors().ZombieParticles),
          std::span<const ParticleSlot>(g.Actors().WitchParticles)})
        for (const ParticleSlot& slot : slots) EXPECT_LT(slot.Life, 0);
    // Started at 0, as in a fresh program: 50 ms is not yet past 100.
    for (const Timer* t : {&hero.AnimTick, &hero.StepSoundTick, &hero.PuffTick})
        EXPECT_FALSE(t->Passed(50, 100));
    // The single checks name the field that went wrong; the comparison of the whole state can only
    // say that something did.
    EXPECT_EQ(hero.PlatformIndex, 0);
    EXPECT_EQ(hero.Facing, 1);
    // The hero's whole state, as a fresh program makes it.
    EXPECT_TRUE(static_cast<const HeroState&>(hero) == HeroState{});
    EXPECT_EQ(g.State().GameOverDelay, 3.0);
    EXPECT_EQ(g.State().CompleteMessage.Scale, 0);
    EXPECT_FALSE(g.State().CompleteMessage.Growing);
    EXPECT_FALSE(g.State().TimeOverMessage.Growing);
    EXPECT_EQ(g.View().Hud.TimePulse, 0);
    EXPECT_FALSE(g.State().Power.Active);
    EXPECT_EQ(g.State().Power.Time, 0);
    EXPECT_EQ(g.State().Phase, LevelPhase::Playing);
    // NewGame leaves the time at 0, since the time belongs to a level and is set by StartLevel.
    EXPECT_EQ(g.State().TimeLeft, 0);
    // The whole state, not only the parts named above.
    EXPECT_TRUE(g.State() == LevelState::Fresh());
}

// Back in the menus the counters and the delays start again, as for a new
// game; what the last level showed stays until a game begins.
TEST_F(LifecycleTest, LeavingTheGameForTheMenusKeepsOnlyTheLastLevelsClock) {
    g.SetScore(500);
    g.SetLives(1);
    g.State().GameOverDelay = 1.2;
    g.State().CompleteMessage.Start();
    g.StartPower();
    g.State().Phase = LevelPhase::GameOver;
    g.State().TimeLeft = 12.5;
    g.LeaveGame();
    EXPECT_EQ(g.Score(), 0);
    EXPECT_EQ(g.Lives(), 3);
    EXPECT_EQ(g.State().GameOverDelay, 3.0);
    EXPECT_FALSE(g.State().CompleteMessage.Growing);
    EXPECT_FALSE(g.State().Power.Active);
    EXPECT_TRUE(g.Actors().Monsters.empty());
    // LeaveGame must not touch these two, although it resets the delays and the power-up in the
    // same state. Only the NewGame that follows brings the whole state back to fresh.
    EXPECT_EQ(g.State().Phase, LevelPhase::GameOver);
    EXPECT_EQ(g.State().TimeLeft, 12.5);
    g.NewGame();
    EXPECT_TRUE(g.State() == LevelState::Fresh());
}

TEST_F(LifecycleTest, LeavingAnEmptyLevelStillResetsHeroAndAmmunition) {
    // Empties the level first, so the second call finds nothing to clear. It must still put back
    // the hero and the ammunition instead of returning early.
    g.LeaveLevel();
    g.SetAmmo(4);
    world.Hero().X = 5;
    world.Hero().Y = -2;
    g.LeaveLevel();
    EXPECT_EQ(g.Ammo(), 0);
    EXPECT_EQ(world.Hero().X, -10);
    EXPECT_EQ(world.Hero().Y, -8);
    EXPECT_TRUE(world.Hero().Standing());
}

TEST_F(LifecycleTest, MusicFollowsTheSetting) {
    // The running level has already started the music, so it must be silenced first, or the check
    // with the setting off would hear the old playback.
    StopMusic(world.game, "2");
    world.game.Data.Settings.MusicOn = 0;
    PlayMusic(world.game, "2");
    EXPECT_FALSE(world.engine.SoundIsPlaying(world.game.Scene.GameMusic));
    world.game.Data.Settings.MusicOn = 1;
    PlayMusic(world.game, "1");
    PlayMusic(world.game, "2");
    PlayMusic(world.game, "3");
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.GameMusic));
    // The word given does not matter for stopping: an arbitrary one silences both the menu and the
    // game music.
    StopMusic(world.game, "anything");
    EXPECT_FALSE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
    EXPECT_FALSE(world.engine.SoundIsPlaying(world.game.Scene.GameMusic));
}

TEST_F(LifecycleTest, RestoreRebuildsResourcesAndKeepsTheLevel) {
    g.SetScore(75);
    g.Actors().Bonuses.front()->Taken = true;
    const std::size_t monsters = g.Actors().Monsters.size();
    const double time = g.State().TimeLeft;
    // Kept to prove that the meshes are made anew: the same bonus object must hold a different
    // handle after the restore.
    const std::int32_t oldBonusMesh = g.Actors().Bonuses.back()->Sprite.Mesh;
    // Closing and reopening the engine drops its resources while the TGame object lives on, so the
    // second SceneConstruction has to restore around a level in progress.
    world.engine.i3ImpactClose();
    world.engine.i3ImpactOpen(1, 0);
    world.game.MenuMode = 0;
    SceneConstruction(world.game);
    EXPECT_EQ(g.Score(), 75);
    EXPECT_EQ(g.Level(), 1);
    EXPECT_EQ(g.Actors().Monsters.size(), monsters);
    // An exact comparison, because rebuilding the resources must not cost the player any time.
    EXPECT_EQ(g.State().TimeLeft, time);
    EXPECT_TRUE(g.Actors().Bonuses.front()->Taken);
    EXPECT_NE(g.Actors().Bonuses.back()->Sprite.Mesh, oldBonusMesh);
    EXPECT_EQ(world.game.Scene.ProgressPosition, 1);
    EXPECT_EQ(world.game.GameState, gsPlaying);
    // The level plays on after the restore.
    world.Steps(3);
    EXPECT_EQ(world.game.GameState, gsPlaying);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The arguments are the difficulty type and the level, in this order, still as text.
struct DirectiveCase {
    const char* name;
    std::vector<std::string> args;
    bool accepted;
};

class StartDirectiveTest : public ::testing::TestWithParam<DirectiveCase> {};

TEST_P(StartDirectiveTest, StartsOnlyAWholeRequest) {
    LevelWorld world;
    const DirectiveCase& c = GetParam();
    EXPECT_EQ(RunScriptDirective(world.game, c.name, c.args), c.accepted);
    // An accepted request only sets the state to gsNextLevel; the level is built by the dispatch
    // in the next frame. A refused one leaves the main menu as it was.
    EXPECT_EQ(world.game.GameState, c.accepted ? gsNextLevel : gsMainMenu);
    // Must return here, since refused cases may lack the second argument that is read below.
    if (!c.accepted) return;
    world.Step();
    EXPECT_EQ(world.game.GameState, gsPlaying);
    EXPECT_EQ(world.game.MenuMode, 0);
    EXPECT_EQ(world.game.Data.DifficultyType, std::stoi(c.args[0]));
    EXPECT_EQ(world.Game().Level(), std::stoi(c.args[1]));
}

// Only types 1 to 3 and levels from 1 up are taken. A missing level, a number with letters after
// it and an unknown directive name are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartDirectiveTest,
    ::testing::Values(DirectiveCase{"start", {"2", "7"}, true}, DirectiveCase{"start", {"0", "1"}, false},
                      DirectiveCase{"start", {"4", "1"}, false}, DirectiveCase{"start", {"1", "0"}, false},
                      DirectiveCase{"start", {"1"}, false}, DirectiveCase{"start", {"1x", "1"}, false},
                      DirectiveCase{"begin", {"1", "1"}, false}));

}  // namespace
}  // namespace gw::test
