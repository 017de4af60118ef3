/*
 * Checks how a 4:3 picture is fitted into an output of another shape: as large as fits, centred,
 * with bars on two sides. It also checks the way back, from window points to fractions of the
 * picture.
 */
#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

struct LetterboxCase {
    const char* name;
    int outputWidth, outputHeight;
    PictureRect expected;
    bool whole;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// LetterboxCase; failures then show the name instead of raw bytes.
void PrintTo(const LetterboxCase& c, std::ostream* os) {
    *os << c.name;
}

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

// For 1920x1080 the height limits the size: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 =
// 240 on the left. That is 1.8 times 800x600, so not a whole multiple.
TEST_P(LetterboxTest, KeepsTheAspectAndCentres) {
    const LetterboxCase& c = GetParam();
    const PictureRect p = Letterbox(c.outputWidth, c.outputHeight);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(WholeMultiple(p), c.whole);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, LetterboxTest,
    ::testing::Values(LetterboxCase{"Exact", 800, 600, {0, 0, 800, 600}, true},
                      LetterboxCase{"Doubled", 1600, 1200, {0, 0, 1600, 1200}, true},
                      LetterboxCase{"Wide1080p", 1920, 1080, {240, 0, 1440, 1080}, false},
                      LetterboxCase{"Tall", 800, 1000, {0, 200, 800, 600}, true},
                      LetterboxCase{"XgaScreen", 1024, 768, {0, 0, 1024, 768}, false},
                      LetterboxCase{"HighDpi4k", 3840, 2160, {480, 0, 2880, 2160}, false},
                      LetterboxCase{"OddWidthRounds", 801, 600, {0, 0, 800, 600}, true},
                      LetterboxCase{"Tiny", 3, 3, {0, 0, 3, 2}, false},
                      LetterboxCase{"Nothing", 0, 600, {0, 0, 0, 0}, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Fractions count from the picture's edge and are not clamped: 960 gives (960 - 240) / 1440 = 0.5,
// and a point in the left bar comes out negative.
TEST(Letterbox, MapsWindowPointsOntoThePicture) {
    const PictureRect p = Letterbox(1920, 1080);
    EXPECT_FLOAT_EQ(PictureFractionX(p, 240), 0.0f);
    EXPECT_FLOAT_EQ(PictureFractionX(p, 960), 0.5f);
    EXPECT_FLOAT_EQ(PictureFractionX(p, 1680), 1.0f);
    EXPECT_LT(PictureFractionX(p, 100), 0.0f) << "the bar left of the picture";
    EXPECT_FLOAT_EQ(PictureFractionY(p, 270), 0.25f);
}

}  // namespace
}  // namespace gw
