// The actor pictures keep the alignments the game relies on: feet on the
// ground line, walkable tops where the platform boxes are, background tiles
// that join without a seam.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_images.h"

namespace gw::assetgen {
namespace {

const std::filesystem::path kData = std::filesystem::path(GW_GAME_DIR) / "data";

test::Image Entry(const char* pack, int index) {
    const auto bytes = test::ReadFileBytes(kData / pack);
    const auto entry = test::PackEntry(bytes, index);
    if (!entry) return {};
    return test::DecodePng(*entry).value_or(test::Image{});
}

bool Solid(const test::Image& image, int x, int y) {
    return image.At(x, y)[3] >= 128;
}

int LowestSolidRow(const test::Image& image) {
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x)
            if (Solid(image, x, y)) return y;
    return -1;
}

double RowCoverage(const test::Image& image, int y, int x0, int x1) {
    int solid = 0;
    for (int x = x0; x < x1; ++x) solid += Solid(image, x, y);
    return double(solid) / (x1 - x0);
}

struct GroundedCase {
    const char* pack;
    std::vector<int> entries;
};

void PrintTo(const GroundedCase& c, std::ostream* os) {
    *os << c.pack;
}

class StandsOnTheGround : public testing::TestWithParam<GroundedCase> {};

// Hero, zombies and skeletons stand on y = -8: their feet are drawn 45 px
// below the picture's centre in every grounded frame, lying bodies included.
TEST_P(StandsOnTheGround, LowestSolidRowIsFortyFivePixelsBelowTheCentre) {
    for (int entry : GetParam().entries) {
        const test::Image image = Entry(GetParam().pack, entry);
        ASSERT_GT(image.width, 0) << GetParam().pack << " #" << entry;
        const double feet = image.height / 2.0 + 45;
        EXPECT_NEAR(LowestSolidRow(image), feet, 3.0) << GetParam().pack << " #" << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actors, StandsOnTheGround,
    testing::Values(
        GroundedCase{"Hero.dat",
                     {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25}},
        GroundedCase{"Zombie.dat", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        GroundedCase{"Skelet.dat", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        GroundedCase{"Witch.dat", {5, 11}}),
    [](const testing::TestParamInfo<GroundedCase>& p) {
        return std::filesystem::path(p.param.pack).stem().string();
    });

// The cord picture is centred 120 px ahead of the hero; the lash's tip, where
// the strike hits, lies 100-120 px ahead, that is columns 42-62 of the picture.
TEST(HeroCord, RollingLashEndsWhereTheStrikeHits) {
    struct Case {
        int entry;
        bool facingRight;
    };
    for (Case c : {Case{26, true}, Case{29, false}, Case{32, true}, Case{34, false}}) {
        const test::Image cord = Entry("Hero.dat", c.entry);
        ASSERT_EQ(cord.width, 124) << "entry " << c.entry;
        int reach = -1;  // furthest solid column, counted from the hero's side
        for (int x = 0; x < cord.width; ++x)
            for (int y = 0; y < cord.height; ++y)
                if (Solid(cord, c.facingRight ? x : cord.width - 1 - x, y)) reach = x;
        EXPECT_GE(reach, 42) << "entry " << c.entry;
        EXPECT_LE(reach, 62) << "entry " << c.entry;
    }
}

TEST(Platforms, LedgeIsWalkableAlongItsTopEdge) {
    const test::Image ledge = Entry("Platforms.dat", 0);
    ASSERT_EQ(ledge.width, 189);
    // The box is 140 px wide, centred; the picture's top edge carries it.
    EXPECT_GT(RowCoverage(ledge, 1, 25, 164), 0.97);
    EXPECT_GT(RowCoverage(ledge, 0, 25, 164), 0.5);
}

TEST(Platforms, CryptRoofIsTheLedgeBelowItsTop) {
    const test::Image crypt = Entry("Platforms.dat", 1);
    ASSERT_EQ(crypt.width, 482);
    // The walkable top lies 107.5 px below the picture's top, 450 px wide.
    EXPECT_GT(RowCoverage(crypt, 109, 16, 466), 0.97);
    EXPECT_LT(RowCoverage(crypt, 104, 16, 466), 0.5);
}

TEST(GameBackground, TilesJoinWhenPlaced797PixelsApartAndWrapFromFourToOne) {
    test::Image tiles[4];
    for (int i = 0; i < 4; ++i) {
        tiles[i] = Entry("GameBack.dat", i);
        ASSERT_EQ(tiles[i].width, 800);
    }
    for (int i = 0; i < 4; ++i) {
        const test::Image& left = tiles[i];
        const test::Image& right = tiles[(i + 1) % 4];
        int differing = 0;
        for (int y = 0; y < 600; ++y)
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 4; ++c) differing += left.At(797 + k, y)[c] != right.At(k, y)[c];
        EXPECT_EQ(differing, 0) << "tile " << i + 1 << " -> tile " << (i + 1) % 4 + 1;
    }
}

TEST(GameBackground, IsOpaqueAndHasItsGroundBelowRow545) {
    const test::Image tile = Entry("GameBack.dat", 0);
    ASSERT_EQ(tile.height, 600);
    for (int y : {0, 300, 544, 599}) EXPECT_EQ(RowCoverage(tile, y, 0, 800), 1.0) << "row " << y;
    // Earth below the ground line is darker than the sky just above the hills.
    auto brightness = [&](int y) {
        long sum = 0;
        for (int x = 0; x < 800; ++x) sum += tile.At(x, y)[0] + tile.At(x, y)[1] + tile.At(x, y)[2];
        return sum / 800.0;
    };
    EXPECT_LT(brightness(580), brightness(300));
}

}  // namespace
}  // namespace gw::assetgen
