/*
 * Checks a button made of two quads, a base at opacity 0.9 and a glow above it, on the sprite
 * fixture's null devices. GlowIn and GlowOut choose where the glow is heading, and each UpdateGlow
 * call then moves it by one step. The tests read the level directly and, through DrawnAlphas, what
 * a rendered frame really shows; a quad that is not drawn leaves no entry there. Hit testing needs
 * no frame and is checked with points on and beside each edge.
 */
#include "sprites/mesh_button.h"

#include <string>

#include "tests/sprites/sprite_fixture.h"

namespace gw::test {
namespace {

class MeshButton : public SpriteTest {
protected:
    MeshButton() {
        WriteData("Forms.dat", MakePack({MakePng(2, 2, 0x202020FF), MakePng(2, 2, 0xF0F0F0FF)}));
        // Created only after the pack is on disk. The button is 200 by 80 pixels with its top-left
        // corner at 100, 200.
        button = TMeshButton::Create(engine, paths, "data\\Forms.dat", 1, 0, 1001404, 1001405, 200, 80, 100,
                                     200, 20, false);
        button.Show();
    }
    void Glow(int frames) {
        for (int i = 0; i < frames; ++i) button.UpdateGlow();
    }
    // The opacities drawn this frame, base first (it lies under the glow).
    std::vector<float> DrawnAlphas() {
        std::vector<float> alphas;
        for (const QuadDraw& q : Frame()) alphas.push_back(q.alpha);
        return alphas;
    }

    TMeshButton button;
};

TEST_F(MeshButton, NewButtonShowsItsBaseOnly) {
    EXPECT_EQ(button.GlowLevel, 0);
    EXPECT_EQ(button.Direction, -1);
    // At level 0 the glow is left out of the frame, not drawn with opacity 0.
    EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.9f}));
}

TEST_F(MeshButton, GlowRisesToNinetyNineHundredthsInFiftyStepsAndStays) {
    button.GlowIn();
    Glow(49);
    EXPECT_LT(button.GlowLevel, 0.99f);
    Glow(1);
    // Compared exactly: the level must stop on 0.99f itself, not on a sum close to it.
    EXPECT_EQ(button.GlowLevel, 0.99f);
    Glow(30);
    EXPECT_EQ(button.GlowLevel, 0.99f);
    EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.9f, 0.99f}));
}

// The fall is half as fast as the rise: 0.99 over 99 steps is 0.01 a step, against about 0.02 over
// 50.
TEST_F(MeshButton, GlowFallsToZeroInNinetyNineSteps) {
    button.GlowIn();
    Glow(50);
    button.GlowOut();
    Glow(98);
    EXPECT_GT(button.GlowLevel, 0);
    Glow(1);
    EXPECT_EQ(button.GlowLevel, 0);
    Glow(5);
    EXPECT_EQ(button.GlowLevel, 0);
    EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.9f}));
}

// A change of direction halfway keeps the level reached, so the glow never jumps.
TEST_F(MeshButton, GlowInAndOutChangeNothingUntilTheNextStep) {
    button.GlowIn();
    EXPECT_EQ(button.GlowLevel, 0);
    Glow(10);
    const float level = button.GlowLevel;
    button.GlowOut();
    EXPECT_EQ(button.GlowLevel, level);
}

// SetAlpha changes what is drawn but not the glow's level, so the next step puts 0.99 back on the
// glow quad alone.
TEST_F(MeshButton, SetAlphaZeroHidesTheGlowOnlyUntilTheNextStep) {
    button.GlowIn();
    Glow(50);
    button.SetAlpha(0);
    EXPECT_TRUE(DrawnAlphas().empty());
    button.UpdateGlow();
    EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.99f}));  // the glow is back; the base stays out
}

TEST_F(MeshButton, HideAndShowBothQuads) {
    button.GlowIn();
    Glow(50);
    button.Hide();
    EXPECT_EQ(button.Shown, 0);
    EXPECT_TRUE(DrawnAlphas().empty());
    button.Show();
    // Shown is -1 for true, so a comparison with 1 would fail.
    EXPECT_EQ(button.Shown, -1);
    EXPECT_EQ(DrawnAlphas().size(), 2u);
}

// The button covers x 100..300, y 200..280; margins 30 and 20 leave the
// sensitive area strictly inside 130..270 by 220..260.
struct HitCase {
    const char* name;
    std::int32_t x, y;
    bool hit;
};

class ButtonHitTest : public MeshButton, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ButtonHitTest, IsStrictlyInsideTheInsetBorder) {
    button.SetMargins(30, 20);
    EXPECT_EQ(button.HitTest(GetParam().x, GetParam().y), GetParam().hit);
}

// Each edge has a pair of points one pixel apart, with the other coordinate well inside, so a
// failure points to a single edge. The names become test names and may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Points, ButtonHitTest,
    ::testing::Values(HitCase{"OnLeftInset", 130, 240, false}, HitCase{"InsideLeftInset", 131, 240, true},
                      HitCase{"OnRightInset", 270, 240, false}, HitCase{"InsideRightInset", 269, 240, true},
                      HitCase{"OnTopInset", 200, 220, false}, HitCase{"InsideTopInset", 200, 221, true},
                      HitCase{"OnBottomInset", 200, 260, false}, HitCase{"InsideBottomInset", 200, 259, true},
                      HitCase{"InTheMarginOnly", 110, 240, false}, HitCase{"Centre", 200, 240, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The last point tests two edges at once: 299 is below 300 and 279 below 280.
TEST_F(MeshButton, WithoutMarginsTheEdgeItselfIsOutside) {
    EXPECT_FALSE(button.HitTest(100, 240));
    EXPECT_TRUE(button.HitTest(101, 240));
    EXPECT_FALSE(button.HitTest(300, 240));
    EXPECT_TRUE(button.HitTest(299, 279));
}

}  // namespace
}  // namespace gw::test
