/*
 * Checks what SceneConstruction leaves behind on the first run and after the engine was closed and
 * reopened in the menus, and that a fixed seed repeats the random draws. The LevelWorld
 * constructor does the first run.
 */
#include <gtest/gtest.h>

#include "tests/game/level_world.h"

namespace gw::test {
namespace {

TEST(SceneConstructionTest, FirstPathShowsTheLoadingBarThenTheMenuInTheDark) {
    LevelWorld world;  // runs the first construction
    GameContext& game = world.game;
    // The loading picture, nine bar steps, then the dark menu frame.
    EXPECT_EQ(world.RenderedFrames(), 1 + 9 + 1);
    EXPECT_EQ(world.clock.slept_ms, 1000u);
    EXPECT_EQ(game.Scene.ProgressPosition, 1);
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_EQ(game.MenuMode, 1);
    EXPECT_EQ(game.BrightnessRising, 1);
    // Still dark, because no frame has run since, although LevelWorld has already raised
    // SceneBrightness to 200.
    EXPECT_FLOAT_EQ(game.LightColour.r, 0.01f);
    EXPECT_TRUE(game.Scene.FirstPathDone);
    ASSERT_NE(game.Game, nullptr);
    // The TGame object exists from the start, but its own resources are not made while the menu is
    // shown.
    EXPECT_FALSE(game.Game->View().ResourcesCreated);
    EXPECT_TRUE(world.engine.SoundIsPlaying(game.Scene.MenuMusic));
    for (const std::int32_t digit : game.Scene.DigitTextures) EXPECT_NE(digit, 0);
    EXPECT_NE(game.Scene.TextFont, 0);
    EXPECT_NE(game.Scene.TimerFont, 0);
}

TEST(SceneConstructionTest, FixedSeedGivesTheSameDraws) {
    LevelWorld a(42), b(42), c(43);
    // Each world has its own generator, so a draw from one does not move the others on.
    const std::int32_t first = a.game.Random.rnd(1000000);
    EXPECT_EQ(first, b.game.Random.rnd(1000000));
    EXPECT_NE(first, c.game.Random.rnd(1000000));
}

TEST(SceneConstructionTest, RestoreInTheMenusRestartsTheMenuMusic) {
    LevelWorld world;
    world.engine.i3ImpactClose();
    world.engine.i3ImpactOpen(1, 0);
    const int framesBefore = world.RenderedFrames();
    SceneConstruction(world.game);
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
    EXPECT_EQ(world.RenderedFrames() - framesBefore, 1 + 9 + 1);
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    // The 200 comes from the LevelWorld constructor; a restore must not begin the fade-in again.
    EXPECT_EQ(world.game.SceneBrightness, 200);  // the light is left as it was
}

}  // namespace
}  // namespace gw::test
