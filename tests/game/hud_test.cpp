/*
 * Checks the head-up display: the time text, the digit rows, the lives and health pictures and the
 * pulsing clock. DrawHud sets up the texts and sprites, and iRender then makes the frame whose
 * quads are counted, so tests that count pictures call them in that order. The pictures are told
 * apart by their size in pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/hud_text.h"
#include "sprites/virtual_screen.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

struct TimeCase {
    double left;
    const char* text;
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, ShowsWholeSecondsPlusOne) {
    EXPECT_EQ(FormatTimeLeft(GetParam().left).view(), GetParam().text);
}

// The seconds are cut toward zero before one is added: 9.99 becomes 9, then 10, and -0.005 becomes
// 0, then 1. Rounding down instead would show 00:00 for the latter.
INSTANTIATE_TEST_SUITE_P(Cases, TimeTextTest,
                         ::testing::Values(TimeCase{180, "03:01"}, TimeCase{9.99, "00:10"},
                                           TimeCase{10.0, "00:11"}, TimeCase{59.5, "01:00"},
                                           TimeCase{0.4, "00:01"}, TimeCase{-0.005, "00:01"},
                                           TimeCase{600, "10:01"}));

// The minus sign counts as a character, so -12 has 3; the last value is the largest a signed
// 32-bit number holds.
TEST(DecimalLengthTest, CountsCharacters) {
    EXPECT_EQ(DecimalLength(0), 1);
    EXPECT_EQ(DecimalLength(9), 1);
    EXPECT_EQ(DecimalLength(12345), 5);
    EXPECT_EQ(DecimalLength(-12), 3);
    EXPECT_EQ(DecimalLength(2147483647), 10);
}

class HudTest : public ::testing::Test {
protected:
    HudTest() { world.StartGame(1, 1); }

    // Digit quads of the last frame (25 x 25 pixels).
    long DigitsDrawn() {
        const auto& frame = world.LastFrame();
        return std::count_if(frame.begin(), frame.end(),
                             [](const QuadDraw& q) { return q.w == 25 && q.h == 25; });
    }
    long LivesPicturesDrawn() {
        const auto& frame = world.LastFrame();
        return std::count_if(frame.begin(), frame.end(),
                             [](const QuadDraw& q) { return q.w == 100 && q.h == 100; });
    }

    LevelWorld world;
    TGame& g = world.Game();
};

TEST_F(HudTest, NumberDrawsItsDigitsLeftToRight) {
    TMeshNumber& number = g.View().Hud.ScoreNumber;
    number.Draw(1205, 2.0, 0, world.game.Scene.DigitTextures);
    // Digits fill the slots from the right end: slot 19 takes the units, so four digits start at
    // slot 16. Each stands 0.6 to the right of the one before.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(number.Digits[16 + i].ScreenX(), GameToScreenX(2.0 + 0.6 * i), 0.01) << "digit " << i;
    EXPECT_EQ(
        (std::array<int, 4>{number.Values[16], number.Values[17], number.Values[18], number.Values[19]}),
        (std::array<int, 4>{1, 2, 0, 5}));
}

TEST_F(HudTest, ScoreRowStartsFurtherLeftForLongerScores) {
    g.SetScore(0);
    g.SetAmmo(0);
    g.DrawHud();
    EXPECT_NEAR(g.View().Hud.ScoreNumber.Digits[19].ScreenX(), GameToScreenX(4.95), 0.01);
    g.SetScore(12345);
    g.DrawHud();
    // Five digits start at slot 15. The four extra ones move the start from 4.95 to 3.55, which is
    // 0.35 for each.
    EXPECT_NEAR(g.View().Hud.ScoreNumber.Digits[15].ScreenX(), GameToScreenX(3.55), 0.01);
    world.engine.iRender();
    EXPECT_EQ(DigitsDrawn(), 5 + 1);  // the score and a single 0 of ammunition
}

TEST_F(HudTest, NegativeNumberShowsNothing) {
    g.View().Hud.ScoreNumber.Draw(-3, 0, 0, world.game.Scene.DigitTextures);
    // The ammunition row uses digits of the same size, so it is hidden to keep it out of the
    // count.
    g.View().Hud.AmmoNumber.Hide();
    world.engine.iRender();
    EXPECT_EQ(DigitsDrawn(), 0);
}

TEST_F(HudTest, LevelStartsAtItsFullTimeInWhite) {
    // Clears earlier texts, so a match must come from the DrawHud below.
    world.engine.iPrintsHide();
    g.DrawHud();
    const auto texts = world.engine.PrintedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "03:01"), texts.end());
    EXPECT_EQ(g.View().Hud.TimePulse, 0);
}

TEST_F(HudTest, TimePulsesBelowTenSeconds) {
    g.State().TimeLeft = 10.0;
    g.DrawHud();
    EXPECT_EQ(g.View().Hud.TimePulse, 0);
    g.State().TimeLeft = 9.99;
    g.DrawHud();
    // Two draws below ten seconds give 0.2, so the pulse grows by 0.1 with each DrawHud, though
    // the clock stands still here.
    g.DrawHud();
    EXPECT_NEAR(static_cast<double>(g.View().Hud.TimePulse), 0.2, 1e-9);
}

// Lives outside the picture table show no picture instead of reading past it.
TEST_F(HudTest, LivesPictureOnlyForOneToThree) {
    // Pairs of lives and the pictures expected. Negative lives belong here because SetLives stores
    // them.
    const std::pair<int, long> cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 0}, {-1, 0}};
    for (const auto& [lives, pictures] : cases) {
        g.SetLives(lives);
        g.DrawHud();
        world.engine.iRender();
        EXPECT_EQ(LivesPicturesDrawn(), pictures) << "lives " << lives;
    }
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// Health outside 1..5 has no picture: the icon is left as it was.
TEST_F(HudTest, HealthPictureOnlyForOneToFive) {
    for (const int health : {0, 6, -1}) EXPECT_EQ(g.View().Hud.HealthTexture(health), 0) << health;
    for (int health = 1; health <= 5; ++health) EXPECT_NE(g.View().Hud.HealthTexture(health), 0) << health;
    // Asking for picture 0 must not remove the icon: its 61 x 63 quad is still drawn once.
    g.ShowHealthPicture(0);
    world.engine.iRender();
    const auto& frame = world.LastFrame();
    EXPECT_EQ(
        std::count_if(frame.begin(), frame.end(), [](const QuadDraw& q) { return q.w == 61 && q.h == 63; }),
        1);
}

}  // namespace
}  // namespace gw::test
