/*
 * Checks that the game's counters give back what was set while the score is stored masked, and how
 * negative values are treated.
 */
#include <gtest/gtest.h>

#include "tests/game/level_world.h"

namespace gw::test {
namespace {

class CountersTest : public ::testing::Test {
protected:
    // Must stay above g, which refers into it: members are built in this order.
    LevelWorld world;
    TGame& g = world.Game();
};

TEST_F(CountersTest, ZeroBeforeTheFirstGame) {
    EXPECT_EQ(g.Score(), 0);
    EXPECT_EQ(g.Level(), 0);
    EXPECT_EQ(g.Lives(), 0);
    EXPECT_EQ(g.Health(), 0);
    EXPECT_EQ(g.Ammo(), 0);
}

TEST_F(CountersTest, ReadBackWhatWasWrittenAndNeverStorePlain) {
    for (const std::int32_t v : {0, 1, 7, 123456, 0x7FFFFFFF}) {
        g.SetScore(v);
        g.SetLevel(v);
        g.SetLives(v);
        g.SetHealth(v);
        g.SetAmmo(v);
        EXPECT_EQ(g.Score(), v);
        EXPECT_EQ(g.Level(), v);
        EXPECT_EQ(g.Lives(), v);
        EXPECT_EQ(g.Health(), v);
        EXPECT_EQ(g.Ammo(), v);
        // The stored form is the value XORed with the mask, so 0 is stored as the mask itself and
        // a second XOR gives the value back.
        EXPECT_EQ(g.StoredScore(), static_cast<std::uint32_t>(v) ^ kCounterMask);
        EXPECT_NE(g.StoredScore(), static_cast<std::uint32_t>(v));
    }
}

TEST_F(CountersTest, NegativeScoreIsIgnoredButNegativeLivesAreStored) {
    g.SetScore(40);
    g.SetScore(-5);
    EXPECT_EQ(g.Score(), 40);
    g.SetLives(-1);
    EXPECT_EQ(g.Lives(), -1);
}

}  // namespace
}  // namespace gw::test
