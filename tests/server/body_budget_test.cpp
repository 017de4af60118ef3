#include "server/body_budget.h"

#include <gtest/gtest.h>

namespace gw::scores {
namespace {

// Bodies in flight: bounded in all and per sender, and given back whole
// however a lease ends.
TEST(BodyBudget, BoundsEachSenderAndAllAndTakesBackWhatLeasesHeld) {
    BodyBudget budget(100, 40);
    BodyLease a(budget, "192.0.2.1"), b(budget, "192.0.2.2"), c(budget, "192.0.2.3");
    EXPECT_TRUE(a.Grow(30));
    EXPECT_FALSE(a.Grow(11)) << "past the sender's 40";
    EXPECT_TRUE(a.Grow(10));
    EXPECT_TRUE(b.Grow(40));
    EXPECT_FALSE(c.Grow(21)) << "past the 100 in all";
    EXPECT_TRUE(c.Grow(20));
    EXPECT_EQ(budget.InUse(), 100u);
    {
        BodyLease moved = std::move(b);
        EXPECT_EQ(budget.InUse(), 100u);
    }
    EXPECT_EQ(budget.InUse(), 60u) << "a moved lease gives back once";
    a.Release();
    a.Release();
    EXPECT_EQ(budget.InUse(), 20u);
    EXPECT_TRUE(a.Grow(40));
}

}  // namespace
}  // namespace gw::scores
