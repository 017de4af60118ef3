// Jumping, falling and landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

TEST(HeroJump, JumpTableSteps) {
    struct Case {
        std::int32_t counter;
        double step;
    };
    // The cases take both ends of each range. Negative counters matter because walking off an edge
    // starts the fall at -1, and that fall must run at the full 0.3.
    for (const Case c : {Case{-5, 0.3}, Case{0, 0.3}, Case{10, 0.3}, Case{11, 0.24}, Case{15, 0.24},
                         Case{16, 0.2}, Case{20, 0.2}, Case{21, 0.12}, Case{25, 0.12}, Case{26, 0.04},
                         Case{27, 0.04}, Case{28, 0}, Case{40, 0}})
        EXPECT_EQ(THero::JumpStep(c.counter), c.step) << "counter " << c.counter;
}

TEST(HeroJump, FullJumpRisesInTwentyNineFramesAndFallsBackMirrored) {
    ActorWorld w;
    THero& hero = w.Hero();
    std::vector<double> rises, drops;
    // The height is noted before the key press, so that the rise made within the tap's own frame
    // is counted too.
    double last = hero.Y;
    w.Tap(kKeyUp);
    ASSERT_TRUE(hero.Rising());
    for (int frame = 0; frame < 200 && !hero.Standing(); ++frame) {
        // Each pass measures the frame before it and then runs the next one. The landing frame
        // ends the loop unmeasured, which is why the same difference is taken once more
        // afterwards.
        const double dy = hero.Y - last;
        if (dy > 0) rises.push_back(dy);
        // A frame without movement goes into neither list, so the rise leaves 28 entries for its
        // 29 frames.
        if (dy < 0) drops.push_back(-dy);
        last = hero.Y;
        w.Frame();
    }
    const double dy = hero.Y - last;
    if (dy < 0) drops.push_back(-dy);

    // 29 rising frames, the last of them at speed 0.
    EXPECT_EQ(rises.size(), 28u);
    double risen = 0;
    for (double r : rises) risen += r;
    // Counters 0 to 28 give 11 x 0.3 + 5 x 0.24 + 5 x 0.2 + 5 x 0.12 + 2 x 0.04 + 0 = 6.18.
    EXPECT_NEAR(static_cast<double>(risen), 6.18, 1e-9);

    // The fall repeats the rise's steps in reverse, then lands on the ground.
    ASSERT_GE(drops.size(), rises.size());
    // The counter runs back down during the fall, so the first drop, 0.04, pairs with the last
    // rise.
    for (std::size_t i = 0; i < rises.size(); ++i)
        EXPECT_NEAR(static_cast<double>(drops[i]), static_cast<double>(rises[rises.size() - 1 - i]), 1e-9)
            << i;
    // The comparison is exact: landing has to put the hero on the ground height itself, not leave
    // him at a sum of steps with its rounding error.
    EXPECT_EQ(hero.Y, kGroundY);
    EXPECT_FALSE(hero.Falling());
    EXPECT_EQ(hero.JumpCounter, 0);
    EXPECT_EQ(hero.Frame, 1);

    // Five puffs, from +0.4 to -0.4 around the hero, and the step sound.
    EXPECT_EQ(w.FreePuffs(), THero::kPuffCount - 5);
    const double expected[] = {0.4, 0.2, 0, -0.2, -0.4};
    for (std::size_t n = 0; n < 5; ++n) {
        EXPECT_NEAR(static_cast<double>(hero.Puffs[n].X - hero.X), static_cast<double>(expected[n]), 1e-12);
        // Puffs appear 2.6 below the hero's centre, which is at -8 on the ground.
        EXPECT_NEAR(static_cast<double>(hero.Puffs[n].Y), -10.6, 1e-12);
        EXPECT_EQ(hero.Puffs[n].Life, 0.5);
    }
    EXPECT_TRUE(w.Playing(hero.SoundStep));
    EXPECT_TRUE(w.Playing(hero.SoundJump));
}

TEST(HeroJump, RiseLastsTwentyNineFramesAndPeaksAtSixPointOneEight) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Tap(kKeyUp);
    // The tap has already run one frame, so these 28 complete the 29.
    w.Frames(28);
    EXPECT_TRUE(hero.Rising());
    EXPECT_EQ(hero.JumpCounter, 29);
    EXPECT_NEAR(static_cast<double>(hero.Y), -8 + 6.18, 1e-9);
    w.Frame();  // the counter is spent: the fall begins, at speed 0
    EXPECT_FALSE(hero.Rising());
    EXPECT_TRUE(hero.Falling());
    EXPECT_EQ(hero.Frame, 2);
    EXPECT_NEAR(static_cast<double>(hero.Y), -8 + 6.18, 1e-9);
}

TEST(HeroJump, DownEndsTheRiseAtOnce) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Tap(kKeyUp);
    w.Frames(4);  // counter 5
    w.Hold(kKeyDown);
    w.Frame();  // rises once more, then turns: the fall starts from counter 6 - 1
    EXPECT_FALSE(hero.Rising());
    EXPECT_TRUE(hero.Falling());
    EXPECT_EQ(hero.JumpCounter, 5);
    // Six rises of 0.3 and one drop of 0.3 within the same frame leave him at -6.5.
    EXPECT_NEAR(static_cast<double>(hero.Y), -8 + 6 * 0.3 - 0.3, 1e-9);
}

TEST(HeroJump, LandingWithEveryPuffBusyMakesNoPuff) {
    ActorWorld w;
    THero& hero = w.Hero();
    // A slot is free only when its Life is negative, and 100 seconds outlast the whole jump.
    for (ParticleSlot& slot : hero.Puffs) slot.Life = 100;
    w.Tap(kKeyUp);
    for (int i = 0; i < 200 && !hero.Standing(); ++i) w.Frame();
    EXPECT_TRUE(hero.Standing());
    EXPECT_EQ(hero.Y, kGroundY);
    EXPECT_EQ(w.FreePuffs(), 0);
}

TEST(HeroJump, LeavingTheLevelMidJumpGivesAFullJumpNext) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Tap(kKeyUp);
    w.Frames(10);
    // The counter stands at 11 here. If the reset kept it, the next jump would skip the eleven
    // steps of 0.3 and rise only 2.88 instead of 6.18.
    hero.ResetForLevel();
    EXPECT_EQ(hero.JumpCounter, 0);
    EXPECT_EQ(hero.Y, kGroundY);
    w.Tap(kKeyUp);
    w.Frames(28);
    EXPECT_NEAR(static_cast<double>(hero.Y), -8 + 6.18, 1e-9);
}

// In the air Left or Right held alone turns the hero; one of them held, or
// both, drifts him four sub-steps of 0.05 the way he faces.
TEST(HeroJump, ArrowKeysInTheAir) {
    struct Case {
        const char* name;
        bool rising;  // else falling
        std::uint8_t facing;
        bool left, right;
        std::uint8_t facingAfter;
        double dx;
    };
    const Case cases[] = {
        {"rising, none", true, 1, false, false, 1, 0},
        {"rising, right alone", true, 1, false, true, 1, 0.2},
        {"rising, left alone turns", true, 1, true, false, 0, -0.2},
        {"rising, both facing right", true, 1, true, true, 1, 0.2},
        {"rising, both facing left", true, 0, true, true, 0, -0.2},
        {"falling, none", false, 1, false, false, 1, 0},
        {"falling, right alone turns", false, 0, false, true, 1, 0.2},
        {"falling, left alone", false, 0, true, false, 0, -0.2},
        {"falling, both facing right", false, 1, true, true, 1, 0.2},
        {"falling, both facing left", false, 0, true, true, 0, -0.2},
    };
    for (const Case& c : cases) {
        ActorWorld w;
        THero& hero = w.Hero();
        if (c.facing == 0) {  // a step to the left turns him
            // The extra frame with no key held lets him stop walking before the case begins. The
            // starting X is read afterwards, so this step does not count in dx.
            w.Tap(kKeyLeft);
            w.Frame();
        }
        if (c.rising) {
            w.Tap(kKeyUp);
        } else {
            // At height 0 he is 8 above the ground, so the one frame under test cannot end in a
            // landing.
            hero.Y = 0;
            hero.SetPose(HeroPose::Falling);
        }
        // The setup itself is checked first, since a wrong facing here would make the results
        // below meaningless.
        ASSERT_EQ(hero.Facing, c.facing) << c.name;
        const double x = hero.X;
        if (c.left) w.Hold(kKeyLeft);
        if (c.right) w.Hold(kKeyRight);
        w.Frame();
        EXPECT_EQ(hero.Rising(), c.rising) << c.name;
        EXPECT_EQ(hero.Facing, c.facingAfter) << c.name;
        EXPECT_NEAR(static_cast<double>(hero.X - x), static_cast<double>(c.dx), 1e-12) << c.name;
    }
}

// Falls onto a platform (from above it) or past its side (from beside it).
TEST(HeroJump, LandsOnlyFromAbove) {
    struct Case {
        const char* name;
        double platformX;
        double heroY;
        bool lands;
    };
    // The platform's top is at -4.1 and the hero reaches 1.8 below his centre. From height 0 his
    // feet start at -1.8, above the top. From -3.0 they start at -4.8, already below it, so he
    // must fall on although his box overlaps the platform's left end by 0.4.
    for (const Case c : {Case{"from above", -10, 0, true}, Case{"beside the side", -6, -3.0, false}}) {
        ActorWorld w;
        THero& hero = w.Hero();
        // With this one first, the platform landed on has index 1, which an index left at 0 could
        // not match.
        w.AddPlatform(1, -20, 5);  // far away, first in the list
        w.AddPlatform(1, c.platformX, -4.5);
        hero.Y = c.heroY;
        hero.SetPose(HeroPose::Falling);
        w.Frame();
        if (!c.lands) {
            EXPECT_TRUE(hero.Falling()) << c.name;
            EXPECT_NEAR(static_cast<double>(hero.Y), static_cast<double>(c.heroY - 0.3), 1e-12) << c.name;
            continue;
        }
        for (int i = 0; i < 50 && hero.Falling(); ++i) w.Frame();
        EXPECT_TRUE(hero.Standing()) << c.name;
        EXPECT_EQ(hero.PlatformIndex, 1) << c.name;
        EXPECT_EQ(hero.Y, -4.1 + 1.8 + 0.05) << c.name;  // 0.05 above the top
        // A platform landing makes a single puff under the hero, where the ground makes five.
        EXPECT_EQ(w.FreePuffs(), THero::kPuffCount - 1) << c.name;
        EXPECT_EQ(hero.Puffs[0].X, hero.X);
        // The gap of 0.05 above the top must still count as standing, or he would start to fall
        // again.
        w.Frames(5);  // it stays there
        EXPECT_TRUE(hero.Standing());
        EXPECT_EQ(hero.Y, -4.1 + 1.8 + 0.05);
    }
}

}  // namespace
}  // namespace gw::test
