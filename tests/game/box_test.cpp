/*
 * Checks the box overlap test in both argument orders and the building of a box from its centre
 * and half sizes.
 */
#include "actors/box.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

struct BoxCase {
    const char* name;
    TBox a, b;  // Top, Left, Bottom, Right
    bool overlap;
};

// Y grows upwards. Touching edges or corners count as overlap, a gap of 0.001 does not. In
// plus_sign the bars cross but neither holds a corner of the other, and the answer is no.
const BoxCase kCases[] = {
    {"identical", {1, -1, -1, 1}, {1, -1, -1, 1}, true},
    {"shared_vertical_edge", {1, 0, -1, 2}, {2, 2, 0, 4}, true},
    {"shared_corner", {1, 0, 0, 1}, {2, 1, 1, 2}, true},
    {"gap_right", {1, 0, -1, 2}, {1, 2.001, -1, 4}, false},
    {"gap_above", {1, 0, -1, 2}, {3, 0, 1.001, 2}, false},
    {"inside", {5, -5, -5, 5}, {1, -1, -1, 1}, true},
    {"corner_overlap", {2, 0, 0, 2}, {3, 1, 1, 3}, true},
    {"plus_sign", {1, -5, -1, 5}, {5, -1, -5, 1}, false},
    {"far_apart", {1, 10, -1, 12}, {1, -12, -1, -10}, false},
};

class BoxesOverlapTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxesOverlapTest, GivesTheSameAnswerBothWays) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap);
}

// googletest takes only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, BoxesOverlapTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MakeBoxTest, EdgesFromCentreAndHalfSizes) {
    const TBox box = MakeBox(5, -4.5, 2.8, 0.4);
    EXPECT_DOUBLE_EQ(box.Left, 2.2);
    EXPECT_DOUBLE_EQ(box.Right, 7.8);
    EXPECT_DOUBLE_EQ(box.Bottom, -4.9);
    EXPECT_DOUBLE_EQ(box.Top, -4.1);
}

}  // namespace
}  // namespace gw
