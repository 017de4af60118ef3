/*
 * Runs whole game frames on a started level and checks what one step changes: which monsters move,
 * how far the timer falls and which particle slots count down. The fixture first clears the
 * level's own monsters and bonuses, so the monster indexes used here are those of the zombies a
 * test adds.
 */
#include <gtest/gtest.h>

#include "tests/game/level_world.h"

namespace gw::test {
namespace {

class UpdateTest : public ::testing::Test {
protected:
    UpdateTest() {
        world.StartGame(1, 1);
        g.Actors().Monsters.clear();
        g.Actors().Bonuses.clear();
    }
    // The reference is to the heap object, so it stays valid when the vector grows. X and Y are
    // set after Init, so the test's position is the one that stands.
    TEnemy& ZombieAt(double x) {
        TEnemy& zombie = *g.Actors().Monsters.emplace_back(std::make_unique<TZombie>(g));
        zombie.Init();
        zombie.X = x;
        zombie.Y = -8;
        return zombie;
    }
    LevelWorld world;
    // Must stay declared after world, which it is initialised from.
    TGame& g = world.Game();
};

// Only monsters strictly within 32 units of the centre run.
TEST_F(UpdateTest, MonstersFarFromTheScreenStandStill) {
    const double xs[] = {32.0, -32.0, 31.9, -31.9};
    for (const double x : xs) ZombieAt(x);
    world.Step();
    EXPECT_EQ(g.Actors().Monsters[0]->X, 32.0);
    EXPECT_EQ(g.Actors().Monsters[1]->X, -32.0);
    EXPECT_NE(g.Actors().Monsters[2]->X, 31.9);
    EXPECT_NE(g.Actors().Monsters[3]->X, -31.9);
}

TEST_F(UpdateTest, TimerRunsDownByAFixedStepPerFrame) {
    const double start = g.State().TimeLeft;
    world.Steps(75);
    // 75 frames take off 75 * 0.01333 = 0.99975, a little less than a full second.
    EXPECT_NEAR(static_cast<double>(start - g.State().TimeLeft), 75 * 0.01333, 1e-9);
}

// Trail slots run down only while busy and emit only on screen.
TEST_F(UpdateTest, TrailSlotsRunDownWhileBusy) {
    ParticleSlot& onScreen = g.Actors().ZombieParticles[0];
    ParticleSlot& offScreen = g.Actors().WitchParticles[5];
    ParticleSlot& idle = g.Actors().WitchParticles[6];
    onScreen.Life = 0.3;
    onScreen.X = 2;
    offScreen.Life = 0.3;
    offScreen.X = 16;
    world.Step();
    EXPECT_NEAR(static_cast<double>(onScreen.Life), 0.287, 1e-9);
    EXPECT_NEAR(static_cast<double>(offScreen.Life), 0.287, 1e-9);
    // An idle slot holds -1 and must keep exactly that, while the busy ones lose 0.013, from 0.3
    // to 0.287.
    EXPECT_EQ(idle.Life, -1);
    EXPECT_GT(world.engine.GetStats().liveParticles, 0);
}

}  // namespace
}  // namespace gw::test
