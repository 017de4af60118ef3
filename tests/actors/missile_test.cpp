// Thrown stakes: flight, monsters before platforms, the last step.
#include <gtest/gtest.h>

#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

// A stake launched by a hero at (0, -8): it starts at (1.3 ahead, -7.7).
THeroMissile& Launch(ActorWorld& w, std::uint8_t facing) {
    // This is slot 0 each time, so a second call in the same world launches the same stake again.
    // The reference points into w and must not outlive it.
    THeroMissile& missile = w.Hero().Missiles[0];
    missile.Launch(facing, 0, -8);
    return missile;
}

// Facing 1 throws right and 0 throws left, mirrored about the hero's x of 0. One Update adds half
// a unit: 1.3 + 0.5 = 1.8, or -1.3 - 0.5 = -1.8.
TEST(Missile, LaunchesAheadOfTheHeroAndFliesHalfAUnitAFrame) {
    struct Case {
        std::uint8_t facing;
        double start, afterOne;
    };
    for (const Case c : {Case{1, 1.3, 1.8}, Case{0, -1.3, -1.8}}) {
        ActorWorld w;
        THeroMissile& missile = Launch(w, c.facing);
        EXPECT_EQ(missile.X, c.start);
        EXPECT_NEAR(static_cast<double>(missile.Y), -7.7, 1e-12);
        EXPECT_FALSE(missile.Free);
        missile.Update();
        EXPECT_EQ(missile.X, c.afterOne);
        EXPECT_EQ(missile.Age, 1);
    }
}

// One hit takes a zombie from 2 health to 1, so in the first row health 1 proves that the monster
// got the stake although a platform was in its way too. At x 50 the zombie is out of range, which
// leaves the platform alone to stop it.
TEST(Missile, MonsterBeforePlatform) {
    struct Case {
        const char* name;
        bool monster, platform;
        bool freed;
        std::int32_t health;
    };
    for (const Case c :
         {Case{"monster and platform", true, true, true, 1}, Case{"platform only", false, true, true, 2},
          Case{"nothing", false, false, false, 2}}) {
        ActorWorld w;
        THeroMissile& missile = Launch(w, 1);
        // Both boxes touch the stake's first position (1.36 .. 2.24).
        TZombie& zombie = w.AddMonster<TZombie>(c.monster ? 3.5 : 50, -8);
        if (c.platform) w.AddPlatform(1, 4, -7.5);
        missile.Update();
        EXPECT_EQ(missile.Free, c.freed) << c.name;
        EXPECT_EQ(zombie.Health, c.health) << c.name;
    }
}

// The zombie's head is at -8 + 1.8 = -6.2, and 0.44 is half the stake's height, so the gap is
// measured from the stake's lower edge. The box ends at -6.2 + 1.5 = -4.7: a gap of 1.4 puts the
// edge at -4.8 and hits, 1.6 puts it at -4.6 and misses.
TEST(Missile, MonsterBoxReachesOneAndAHalfHigherForStakes) {
    struct Case {
        double gapAboveHead;
        bool hit;
    };
    for (const Case c : {Case{1.4, true}, Case{1.6, false}}) {
        ActorWorld w;
        THeroMissile& missile = Launch(w, 1);
        TZombie& zombie = w.AddMonster<TZombie>(3.5, -8);
        missile.Y = -8 + 1.8 + c.gapAboveHead + 0.44;
        missile.Update();
        EXPECT_EQ(zombie.Health == 1, c.hit) << "gap " << static_cast<double>(c.gapAboveHead);
    }
}

// The slot is freed at step 71 with or without a target, so only the zombie's health tells whether
// that last step still looked for monsters.
TEST(Missile, SeventyFirstStepFreesTheSlotAndCanStillHit) {
    for (const bool target : {false, true}) {
        ActorWorld w;
        THeroMissile& missile = Launch(w, 1);
        // Step 70 ends at x 36.3 (right edge 36.74); step 71 reaches 37.24.
        TZombie& zombie = w.AddMonster<TZombie>(target ? 37.0 + 1.6 : 100, -8);
        for (int step = 0; step < 70; ++step) missile.Update();
        EXPECT_FALSE(missile.Free);
        EXPECT_EQ(zombie.Health, 2);
        missile.Update();
        EXPECT_TRUE(missile.Free);
        EXPECT_EQ(zombie.Health, target ? 1 : 2);
    }
}

// The dying and the dead zombie come first in the order of adding and stand nearer the hero, so a
// stake that did not skip them would be spent before it reached the living one.
TEST(Missile, DyingAndDeadMonstersLetItPass) {
    ActorWorld w;
    THeroMissile& missile = Launch(w, 1);
    TZombie& dying = w.AddMonster<TZombie>(2.5, -8);
    TZombie& dead = w.AddMonster<TZombie>(3.0, -8);
    TZombie& living = w.AddMonster<TZombie>(3.5, -8);
    dying.SetState(MonsterState::Dying);
    dead.SetState(MonsterState::Dead);
    missile.Update();
    EXPECT_TRUE(missile.Free);
    EXPECT_EQ(dying.Health, 2);
    EXPECT_EQ(dead.Health, 2);
    EXPECT_EQ(living.Health, 1);
    EXPECT_TRUE(w.Playing(living.SoundStakeHit));
}

TEST(Missile, HitsNeededPerKind) {
    ActorWorld w;
    TZombie& zombie = w.AddMonster<TZombie>(3.5, -8);
    TWitch& witch = w.AddMonster<TWitch>(3.5, 20);
    TSkelet& skelet = w.AddMonster<TSkelet>(3.5, 40);
    struct Case {
        TEnemy& monster;
        double y;
        int hits;
        std::int32_t score;
    };
    std::int32_t score = 0;
    // The monsters stand at heights -8, 20 and 40, so a stake moved to one height cannot hit
    // another kind. The expected total runs 50, 150, 225.
    for (const Case c : {Case{zombie, -8, 2, 50}, Case{witch, 20, 1, 100}, Case{skelet, 40, 2, 75}}) {
        for (int i = 0; i < c.hits; ++i) {
            // Checked before every hit, so the row's count is exact: one stake fewer must leave
            // the monster alive.
            EXPECT_FALSE(c.monster.Dying()) << c.monster.Kind().score;
            THeroMissile& missile = Launch(w, 1);
            missile.Y = c.y;
            missile.Update();
        }
        EXPECT_TRUE(c.monster.Dying());
        score += c.score;
        EXPECT_EQ(w.Game().Score(), score);
    }
}

}  // namespace
}  // namespace gw::test
