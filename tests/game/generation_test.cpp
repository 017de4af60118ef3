/*
 * Builds whole levels from fixed seeds and checks where the graves, platforms, bonuses and
 * monsters stand. Items follow each other from left to right, so the checks look at the distance
 * between neighbours and, for all but the bonuses, at how close the last one comes to the end. An
 * item is compared with the entry before it, so the checks depend on the order in the lists. Two
 * further tests cover the sprites' first position and that one seed gives one level.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/platform.h"
#include "sprites/virtual_screen.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

struct LevelCase {
    int type;
    int level;
    std::set<std::string> kinds;  // monster kinds the level may hold
};

// Anything that is neither zombie nor witch is taken for a skeleton, so a new kind needs its own
// line here.
std::string KindOf(const TEnemy& m) {
    if (dynamic_cast<const TZombie*>(&m)) return "zombie";
    if (dynamic_cast<const TWitch*>(&m)) return "witch";
    return "skeleton";
}

class GenerationTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GenerationTest, LayoutStaysWithinItsBounds) {
    const LevelCase& c = GetParam();
    // Collected over all the seeds, because a single one need not bring up each allowed kind.
    std::set<std::string> seen;
    for (const std::uint64_t seed : {1u, 99u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelWorld world(seed);
        world.StartGame(c.type, c.level);
        TGame& g = world.Game();
        ASSERT_EQ(g.Level(), c.level);

        ASSERT_FALSE(g.Actors().Graves.empty());
        EXPECT_GE(g.Actors().Graves.front()->X, -10.0);
        EXPECT_LE(g.Actors().Graves.front()->X, -5.5);
        for (std::size_t i = 0; i < g.Actors().Graves.size(); ++i) {
            EXPECT_LT(g.Actors().Graves[i]->X, 600.0);
            EXPECT_EQ(g.Actors().Graves[i]->Y, -6.0);
            if (i > 0) {
                const double step = g.Actors().Graves[i]->X - g.Actors().Graves[i - 1]->X;
                // The 1e-9 here and below allows for rounding when two positions are subtracted.
                EXPECT_GE(step, 30.0 - 1e-9);
                EXPECT_LE(step, 49.8 + 1e-9);
            }
        }
        EXPECT_GE(g.Actors().Graves.back()->X + 49.8, 600.0);  // one more step would pass the end

        const TPlatform* lastLower = nullptr;
        for (std::size_t i = 0; i < g.Actors().Platforms.size(); ++i) {
            const TPlatform& p = *g.Actors().Platforms[i];
            if (p.Y == -4.5) {
                EXPECT_EQ(p.Kind, 1);
                EXPECT_LT(p.X, 580.0);
                lastLower = &p;
            } else {
                ASSERT_GT(i, 0u);
                // An upper platform is stored right after the one it is measured from. Kind 2
                // stands 16 to the right and 7 higher, so at 2.5 over a lower one at -4.5;
                // otherwise it stands 5 to the right at a fixed height of 1.
                const TPlatform& below = *g.Actors().Platforms[i - 1];
                if (p.Kind == 2) {
                    EXPECT_NEAR(static_cast<double>(p.X - below.X), 16.0, 1e-9);
                    EXPECT_NEAR(static_cast<double>(p.Y - below.Y), 7.0, 1e-9);
                } else {
                    EXPECT_NEAR(static_cast<double>(p.X - below.X), 5.0, 1e-9);
                    EXPECT_EQ(p.Y, 1.0);
                }
            }
        }
        ASSERT_NE(lastLower, nullptr);
        // Only the lower platforms carry the row to its end; a step of 49 from the last one must
        // reach 580.
        EXPECT_GE(lastLower->X + 49.0, 580.0);

        // Higher types spread the bonuses out: type 1 gives steps of 15 to 44, type 3 of 25 to 54.
        // An empty list passes.
        const double least = 10.0 + 5.0 * c.type;
        for (std::size_t i = 0; i < g.Actors().Bonuses.size(); ++i) {
            EXPECT_LT(g.Actors().Bonuses[i]->X, 580.0);
            EXPECT_EQ(g.Actors().Bonuses[i]->Y, -10.0);
            if (i > 0) {
                const double step = g.Actors().Bonuses[i]->X - g.Actors().Bonuses[i - 1]->X;
                EXPECT_GE(step, least - 1e-9);
                EXPECT_LE(step, least + 29.0 + 1e-9);
            }
        }

        // Type and level both crowd the monsters: the least step is 45 at type 1 level 1 but 0.5
        // at type 3 level 30, and up to 4.5 comes on top.
        const double spacing = 45.0 / (c.type * c.level);
        ASSERT_FALSE(g.Actors().Monsters.empty());
        EXPECT_GE(g.Actors().Monsters.front()->X, 10.0);
        EXPECT_LE(g.Actors().Monsters.front()->X, 13.8 + 1e-9);
        for (std::size_t i = 0; i < g.Actors().Monsters.size(); ++i) {
            const TEnemy& m = *g.Actors().Monsters[i];
            const std::string kind = KindOf(m);
            seen.insert(kind);
            EXPECT_TRUE(c.kinds.count(kind)) << kind << " at level " << c.level;
            EXPECT_LT(m.X, 580.0);
            EXPECT_EQ(m.Y, kind == "witch" ? 0.0 : -8.0);
            if (i > 0) {
                const double step = m.X - g.Actors().Monsters[i - 1]->X;
                EXPECT_GE(step, spacing - 1e-9);
                EXPECT_LE(step, spacing + 4.5 + 1e-9);
            }
        }
        EXPECT_GE(g.Actors().Monsters.back()->X + spacing + 4.5, 580.0);
    }
    EXPECT_EQ(seen, c.kinds);  // every allowed kind turns up over three levels
}

// Zombies are missing at level 3 but back at level 4, so the kinds do not simply add up as levels
// rise.
INSTANTIATE_TEST_SUITE_P(Levels, GenerationTest,
                         ::testing::Values(LevelCase{1, 1, {"zombie"}}, LevelCase{3, 1, {"zombie"}},
                                           LevelCase{1, 2, {"zombie", "witch"}},
                                           LevelCase{2, 3, {"witch", "skeleton"}},
                                           LevelCase{1, 4, {"zombie", "witch", "skeleton"}},
                                           LevelCase{3, 30, {"zombie", "witch", "skeleton"}}),
                         [](const auto& p) {
                             return "type" + std::to_string(p.param.type) + "_level" +
                                    std::to_string(p.param.level);
                         });

// A monster far from the screen has not run yet, but its quad already stands
// where it is rather than at the screen's centre.
TEST(GenerationPlacementTest, MonstersArePlacedWhenMade) {
    LevelWorld world;
    world.StartGame(1, 4);
    for (const auto& m : world.Game().Actors().Monsters) {
        EXPECT_NEAR(m->Sprite.ScreenX(), GameToScreenX(m->X), 0.05);
        EXPECT_NEAR(m->Sprite.ScreenY(), GameToScreenY(m->Y), 0.05);
    }
}

TEST(GenerationSeedTest, SameSeedSameLevel) {
    LevelWorld a(5), b(5);
    a.StartGame(2, 4);
    b.StartGame(2, 4);
    // The sizes must match first, as the loop indexes both lists by the first one's size.
    ASSERT_EQ(a.Game().Actors().Monsters.size(), b.Game().Actors().Monsters.size());
    for (std::size_t i = 0; i < a.Game().Actors().Monsters.size(); ++i)
        EXPECT_EQ(a.Game().Actors().Monsters[i]->X, b.Game().Actors().Monsters[i]->X);
    ASSERT_EQ(a.Game().Actors().Bonuses.size(), b.Game().Actors().Bonuses.size());
    for (std::size_t i = 0; i < a.Game().Actors().Bonuses.size(); ++i)
        EXPECT_STREQ(a.Game().Actors().Bonuses[i]->Kind().name, b.Game().Actors().Bonuses[i]->Kind().name);
}

}  // namespace
}  // namespace gw::test
