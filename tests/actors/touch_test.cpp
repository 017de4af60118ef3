// The hero's touch takes at most one pick-up a frame, in list order.
#include <gtest/gtest.h>

#include "actors/bonus.h"
#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

// Both near pick-ups are within the hero's touch from the start, so the second is left for the
// next frame only by the limit of one. The far one is first in the list: being looked at without
// being touched must not use up the frame's turn. The score runs 10, 60, 60.
TEST(HeroTouch, OnePickUpPerFrameInListOrder) {
    ActorWorld w;
    TGame& g = w.Game();
    auto add = [&](const TBonusKind& kind, double x) -> TBonus& {
        auto bonus = std::make_unique<TBonus>(kind);
        bonus->Init(g);
        bonus->X = x;
        bonus->Y = -8;
        // Taken before the move: the pointer changes hands but the pick-up stays where it is, so
        // the reference holds even when the list grows.
        TBonus& ref = *bonus;
        g.Actors().Bonuses.push_back(std::move(bonus));
        return ref;
    };
    TBonus& away = add(kScore100Plus, 20);
    TBonus& first = add(kScore10Plus, -10);
    TBonus& second = add(kScore50Plus, -9.5);

    w.Frame();
    EXPECT_TRUE(first.Taken);
    EXPECT_FALSE(second.Taken);
    EXPECT_EQ(g.Score(), 10);
    w.Frame();
    EXPECT_TRUE(second.Taken);
    EXPECT_EQ(g.Score(), 60);
    w.Frame();
    EXPECT_FALSE(away.Taken);
    EXPECT_EQ(g.Score(), 60);
}

// Level generation draws a number 0..7 for each pick-up.
TEST(BonusKinds, ByTheNumberGenerationDraws) {
    struct Case {
        std::int32_t drawn;
        const char* name;
    };
    for (const Case c :
         {Case{0, "TScore10Plus"}, Case{1, "TAMMOPlus"}, Case{2, "TScore50Plus"}, Case{3, "TScore100Plus"},
          Case{4, "THPPlus"}, Case{5, "THugeHpPlus"}, Case{6, "TLifePlus"}, Case{7, "TSuperCord"}})
        EXPECT_STREQ(BonusKindOf(c.drawn).name, c.name) << c.drawn;
}

}  // namespace
}  // namespace gw::test
