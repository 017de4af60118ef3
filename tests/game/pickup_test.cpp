/*
 * Checks how the hero collects bonuses and what each kind does. The fixture clears the level of
 * its own bonuses and monsters, the tests lay chosen ones at the hero's position, and a single
 * Step then runs the collision, the effect and the sound. The effect table goes through the same
 * path, with one function to prepare the counters and one to check them after that frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

#include "actors/bonus.h"
#include "actors/hero.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

// A pick-up lying under the hero's feet.
TBonus& LayUnderHero(LevelWorld& world, const TBonusKind& kind) {
    // The list owns the bonus through a pointer, so the returned reference stays valid when
    // further bonuses are added, but not once the list is cleared.
    TBonus& bonus = *world.Game().Actors().Bonuses.emplace_back(std::make_unique<TBonus>(kind));
    bonus.Init(world.Game());
    bonus.X = world.Hero().X;
    bonus.Y = -10;
    bonus.Place();
    bonus.Sprite.Show();
    return bonus;
}

class PickupTest : public ::testing::Test {
protected:
    PickupTest() {
        world.StartGame(1, 1);
        // With the level's own bonuses and monsters gone, score, health and ammunition can change
        // only through what a test lays down.
        g.Actors().Bonuses.clear();
        g.Actors().Monsters.clear();
    }
    LevelWorld world;
    TGame& g = world.Game();
};

// Both bonuses lie on the same spot, yet a frame takes only the first untaken one: the score goes
// to 10, then to 110.
TEST_F(PickupTest, OnePickupPerFrameInListOrder) {
    TBonus& first = LayUnderHero(world, kScore10Plus);
    TBonus& second = LayUnderHero(world, kScore100Plus);
    world.Step();
    EXPECT_TRUE(first.Taken);
    EXPECT_FALSE(second.Taken);
    EXPECT_EQ(g.Score(), 10);
    world.Step();
    EXPECT_TRUE(second.Taken);
    EXPECT_EQ(g.Score(), 110);
}

TEST_F(PickupTest, SilentWithSoundSwitchedOff) {
    world.game.Data.Settings.SoundOn = 0;
    TBonus& bonus = LayUnderHero(world, kScore10Plus);
    world.Step();
    EXPECT_TRUE(bonus.Taken);
    EXPECT_FALSE(world.engine.SoundIsPlaying(bonus.Sound));
}

TEST_F(PickupTest, PulseWrapsItsPhase) {
    TBonus& bonus = LayUnderHero(world, kScore10Plus);
    bonus.X = 5;  // beyond the hero's reach
    bonus.Phase = 6.25;
    world.Step();
    // One frame adds 0.1 to the phase: 6.25 becomes 6.35, which is past two pi (about 6.283), so a
    // full turn is taken off and about 0.067 remains.
    EXPECT_NEAR(static_cast<double>(bonus.Phase), 6.35 - 2 * std::numbers::pi, 1e-9);
}

struct EffectCase {
    const char* name;
    const TBonusKind& kind;
    std::function<void(TGame&)> before;
    std::function<void(TGame&)> check;
};

// Health stops at 5 and lives at 3, while ammunition goes from 27 to 30 without a cap. Huge health
// takes 2 straight to 5.
const EffectCase kEffects[] = {
    {"score50", kScore50Plus, [](TGame& g) { g.SetScore(5); }, [](TGame& g) { EXPECT_EQ(g.Score(), 55); }},
    {"ammo_has_no_ceiling", kAmmoPlus, [](TGame& g) { g.SetAmmo(27); },
     [](TGame& g) { EXPECT_EQ(g.Ammo(), 30); }},
    {"health_up", kHpPlus, [](TGame& g) { g.SetHealth(4); }, [](TGame& g) { EXPECT_EQ(g.Health(), 5); }},
    {"health_full", kHpPlus, [](TGame& g) { g.SetHealth(5); }, [](TGame& g) { EXPECT_EQ(g.Health(), 5); }},
    {"huge_health", kHugeHpPlus, [](TGame& g) { g.SetHealth(2); },
     [](TGame& g) { EXPECT_EQ(g.Health(), 5); }},
    {"huge_health_full", kHugeHpPlus, [](TGame& g) { g.SetHealth(5); },
     [](TGame& g) { EXPECT_EQ(g.Health(), 5); }},
    {"life_up", kLifePlus, [](TGame& g) { g.SetLives(2); }, [](TGame& g) { EXPECT_EQ(g.Lives(), 3); }},
    {"life_full", kLifePlus, [](TGame& g) { g.SetLives(3); }, [](TGame& g) { EXPECT_EQ(g.Lives(), 3); }},
    {"power_on", kSuperCord, [](TGame&) {},
     [](TGame& g) {
         EXPECT_TRUE(g.State().Power.Active);
         EXPECT_NEAR(static_cast<double>(g.State().Power.Time), 15.0 - 0.013,
                     1e-9);  // the frame ran it down once
         EXPECT_EQ(g.Actors().Hero->CordFrame, 3);
     }},
    {"power_not_prolonged", kSuperCord,
     [](TGame& g) {
         g.StartPower();
         // Set after StartPower, which would otherwise leave the full 15 seconds. A second cord
         // must let these 4 seconds run on, giving 3.987 after the frame.
         g.State().Power.Time = 4.0;
     },
     [](TGame& g) {
         EXPECT_TRUE(g.State().Power.Active);
         EXPECT_NEAR(static_cast<double>(g.State().Power.Time), 4.0 - 0.013, 1e-9);
     }},
};

class PickupEffectTest : public PickupTest, public ::testing::WithParamInterface<EffectCase> {};

// The bonus must be taken and heard in every case, even when health or lives are already full and
// the counter does not move.
TEST_P(PickupEffectTest, TakenWithTheKindsEffect) {
    const EffectCase& c = GetParam();
    c.before(g);
    TBonus& bonus = LayUnderHero(world, c.kind);
    world.Step();
    EXPECT_TRUE(bonus.Taken);
    EXPECT_TRUE(world.engine.SoundIsPlaying(bonus.Sound));
    c.check(g);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PickupEffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gw::test
