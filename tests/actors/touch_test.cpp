// The hero's touch takes at most one pick-up a frame, in list order.
#include <gtest/gtest.h>

#include "actors/bonus.h"
#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

TEST(HeroTouch, OnePickUpPerFrameInListOrder) {
    ActorWorld w;
    TGame& g = w.Game();
    auto add = [&](std::unique_ptr<TBonus> bonus, long double x) -> TBonus& {
        bonus->Init(w.game);
        bonus->X = x;
        bonus->Y = -8;
        TBonus& ref = *bonus;
        g.Bonuses.push_back(std::move(bonus));
        return ref;
    };
    TBonus& away = add(std::make_unique<TScore100Plus>(), 20);
    TBonus& first = add(std::make_unique<TScore10Plus>(), -10);
    TBonus& second = add(std::make_unique<TScore50Plus>(), -9.5L);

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

}  // namespace
}  // namespace gw::test
