/*
 * Checks the power-up that strengthens the cord: its damage, its duration and its end with the
 * level. Each strike test puts a zombie at the reach of the cord, strikes once and reads its
 * health or the score.
 */
#include <gtest/gtest.h>

#include "actors/enemy.h"
#include "actors/hero.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

class PowerTest : public ::testing::Test {
protected:
    PowerTest() {
        world.StartGame(1, 1);
        g.Actors().Monsters.clear();
        g.Actors().Bonuses.clear();
    }

    // A zombie standing still where the cord's tip reaches.
    TEnemy& ZombieAtCordTip() {
        TEnemy& zombie = *g.Actors().Monsters.emplace_back(std::make_unique<TZombie>(g));
        zombie.Init();
        zombie.X = world.Hero().X + 4.4;
        zombie.Y = -8;
        // Set last, after Init, so the zombie stays in reach during the whole strike.
        zombie.SetState(MonsterState::None);
        return zombie;
    }
    // One frame with the key down and 40 more let the blow land and the cord come back to rest.
    void Strike() {
        world.Press(kKeyLeftCtrl);
        world.Steps(40);
    }

    LevelWorld world;
    TGame& g = world.Game();
};

TEST_F(PowerTest, PlainStrikeTakesOneHealth) {
    TEnemy& zombie = ZombieAtCordTip();
    Strike();
    EXPECT_EQ(zombie.Health, 1);
    EXPECT_FALSE(zombie.Dying() || zombie.Dead());
}

TEST_F(PowerTest, PoweredStrikeDoublesTheDamage) {
    TEnemy& zombie = ZombieAtCordTip();
    g.StartPower();
    Strike();
    EXPECT_TRUE(zombie.Dying() || zombie.Dead());
    EXPECT_EQ(g.Score(), 50);
    EXPECT_EQ(world.Hero().CordFrame, 3);  // the powered cord rests at frame 3
}

TEST_F(PowerTest, PowerRunsOutAfterFifteenSeconds) {
    g.StartPower();
    EXPECT_EQ(world.Hero().CordFrame, 3);
    // At 0.013 seconds a frame, 1153 frames make 14.989 seconds and the power still holds; one
    // more makes 15.002 and ends it.
    world.Steps(1153);
    EXPECT_TRUE(g.State().Power.Active);
    world.Step();
    EXPECT_FALSE(g.State().Power.Active);
    EXPECT_EQ(world.Hero().CordFrame, 1);
    TEnemy& zombie = ZombieAtCordTip();
    Strike();
    EXPECT_EQ(zombie.Health, 1);
}

TEST_F(PowerTest, PowerEndsWithTheLevel) {
    g.StartPower();
    g.LeaveLevel();
    g.StartLevel();
    EXPECT_FALSE(g.State().Power.Active);
}

}  // namespace
}  // namespace gw::test
