// Walking, the world scroll, side moves against platforms and edges.
#include <gtest/gtest.h>

#include <cmath>

#include "sprites/virtual_screen.h"
#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

TEST(HeroWalk, FromTheStartToTheCentreThenTheScrollThenOnToTheEnd) {
    ActorWorld w;
    THero& hero = w.Hero();
    TPlatform& far = w.AddPlatform(1, 1000, 5);
    w.Hold(kKeyRight);
    w.Frame();
    EXPECT_TRUE(hero.Walking());
    EXPECT_NEAR(static_cast<double>(hero.X), -9.8, 1e-12);

    int frames = 1;
    while (hero.X < 0 && frames < 100) {
        w.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 50);  // 0.2 a frame from -10
    EXPECT_EQ(hero.ScrollSteps, 0);
    EXPECT_EQ(far.X, 1000);

    // At the centre the level moves instead: four scroll steps a frame.
    const double centre = hero.X;
    w.Frames(10);
    EXPECT_EQ(hero.X, centre);
    EXPECT_EQ(hero.ScrollSteps, 40);
    EXPECT_NEAR(static_cast<double>(far.X), 1000 - 40 * 0.05, 1e-4);

    while (hero.ScrollSteps < THero::kMaxScrollSteps && frames < 4000) {
        w.Frame();
        ++frames;
    }
    EXPECT_EQ(hero.ScrollSteps, THero::kMaxScrollSteps);
    EXPECT_EQ(hero.X, centre);
    EXPECT_NEAR(static_cast<double>(far.X), 400, 1e-3);  // 600 units have gone by

    // Then the hero walks on to the right end.
    w.Frames(51);
    EXPECT_EQ(hero.ScrollSteps, THero::kMaxScrollSteps);
    EXPECT_GT(hero.X, 10);
    EXPECT_NEAR(static_cast<double>(far.X), 400, 1e-3);

    w.Release(kKeyRight);
    w.Frame();
    EXPECT_FALSE(hero.Walking());
    EXPECT_TRUE(hero.Standing());
}

TEST(HeroWalk, LeftStopsAtTheScreenEdgeAndNeverScrollsBack) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Hold(kKeyLeft);
    w.Frames(40);
    EXPECT_EQ(hero.Facing, 0);
    EXPECT_LE(hero.X, -16);
    EXPECT_GT(hero.X, -16.05 - 1e-9);
    EXPECT_EQ(hero.ScrollSteps, 0);
}

TEST(HeroWalk, ScrollStepIsScaledByTheFrameFactor) {
    for (const double factor : {1.0, 2.0}) {
        ActorWorld w;
        THero& hero = w.Hero();
        TGame& g = w.Game();
        g.View().Backgrounds[1] = TMeshSprite::CreateBare(w.engine, 10);
        PlaceMesh(w.engine, g.View().Backgrounds[1].Mesh, 400, 300);
        TPlatform& platform = w.AddPlatform(2, 30, 2.5);
        w.game.FrameFactor = factor;
        hero.ScrollWorld();
        EXPECT_EQ(hero.ScrollSteps, 1);
        EXPECT_NEAR(static_cast<double>(platform.X), static_cast<double>(30 - 0.05 * factor), 1e-6);
        EXPECT_NEAR(g.View().Backgrounds[1].ScreenX(), 400 - 0.8 * static_cast<double>(factor), 1e-3);
    }
}

TEST(HeroWalk, BackgroundTileThatLeavesGoesBehindTheLast) {
    ActorWorld w;
    TGame& g = w.Game();
    for (std::size_t i = 1; i <= 4; ++i) {
        g.View().Backgrounds[i] = TMeshSprite::CreateBare(w.engine, 10);
        PlaceMesh(w.engine, g.View().Backgrounds[i].Mesh,
                  static_cast<float>(-800 + 797 * static_cast<int>(i - 1)), 300);
    }
    w.Hero().ScrollWorld();  // tile 1 is now left of -800
    EXPECT_NEAR(g.View().Backgrounds[1].ScreenX(), g.View().Backgrounds[4].ScreenX() + 797, 1e-3);
    EXPECT_NEAR(g.View().Backgrounds[2].ScreenX(), -3.8, 1e-3);
}

// A platform whose left edge is 0.08 right of the hero's right edge, at his
// height: walking stops after one sub-step, a rising hero passes through.
TEST(HeroWalk, SideMovesAgainstAPlatform) {
    struct Case {
        const char* name;
        bool jump;
        double xAfterTenFrames;
    };
    for (const Case c :
         {Case{"walking is blocked", false, -9.95}, Case{"rising passes through", true, -8.0}}) {
        ActorWorld w;
        THero& hero = w.Hero();
        w.AddPlatform(1, -8.32 + 2.8, -8);
        w.Hold(kKeyRight);
        if (c.jump) w.Hold(kKeyUp);
        w.Frames(10);
        EXPECT_NEAR(static_cast<double>(hero.X), static_cast<double>(c.xAfterTenFrames), 1e-9) << c.name;
        EXPECT_EQ(hero.Rising(), c.jump) << c.name;
    }
}

TEST(HeroWalk, WalkingOffAnEdgeFallsAtOnceAtFullSpeed) {
    ActorWorld w;
    THero& hero = w.Hero();
    const TPlatform& ledge = w.AddPlatform(1, -12, -4.5);  // from -14.8 to -9.2
    w.StandOn(0);
    const double top = hero.Y;
    w.Hold(kKeyRight);
    int frames = 0;
    double before = hero.Y;
    while (!hero.Falling() && frames < 50) {
        before = hero.Y;
        w.Frame();
        ++frames;
    }
    ASSERT_TRUE(hero.Falling());
    EXPECT_EQ(before, top);
    EXPECT_NEAR(static_cast<double>(hero.Y), static_cast<double>(top - 0.3), 1e-12);
    EXPECT_EQ(hero.JumpCounter, -1);
    EXPECT_FALSE(hero.Walking());
    EXPECT_EQ(hero.Frame, 2);
    // The standing test keeps 0.1 of grace above the top: he left only when
    // his box no longer reached the ledge's end.
    EXPECT_GT(hero.X - hero.HalfWidth, ledge.X + ledge.HalfWidth - 0.21);
    w.Frame();
    EXPECT_NEAR(static_cast<double>(hero.Y), static_cast<double>(top - 0.6), 1e-12);
}

TEST(HeroWalk, WalkingPuffsStayOnTheirPlatform) {
    struct Case {
        const char* name;
        double platformX;
        int puffs;
    };
    // On the ground a puff every 50 ms; on a platform none beyond its ends.
    for (const Case c : {Case{"over the platform", -10, 1}, Case{"beyond its end", -14, 0}}) {
        ActorWorld w;
        THero& hero = w.Hero();
        w.AddPlatform(1, c.platformX, -4.5);
        w.AddPlatform(1, -10, -4.5);
        w.StandOn(1);
        hero.PlatformIndex = 0;
        w.Hold(kKeyRight);
        w.Frames(4);  // 53 ms: the first puff only
        EXPECT_EQ(THero::kPuffCount - w.FreePuffs(), c.puffs) << c.name;
    }
}

TEST(HeroWalk, StaleIndexMakesNoPuffInsteadOfReadingPastTheList) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.AddPlatform(1, -10, -4.5);
    w.StandOn(0);
    hero.PlatformIndex = 7;
    w.Hold(kKeyRight);
    w.Frames(5);
    EXPECT_EQ(w.FreePuffs(), THero::kPuffCount);
}

}  // namespace
}  // namespace gw::test
