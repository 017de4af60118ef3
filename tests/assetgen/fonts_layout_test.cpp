// The two game fonts: they parse, cover their characters, and every text the
// game prints lands where its screen expects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/asset_set.h"
#include "engine/core/font_format.h"

namespace gw::assetgen {
namespace {

struct Box {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

class GameFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AssetSet set;
        GenerateFonts(set);
        for (const auto& f : set.files) {
            if (f.path == "data/_fontw/Lezvie KK.wid") text_ = new FontFile(ParseFontFile(f.bytes).value());
            if (f.path == "data/_fontg/DS CenturyCapitals.wid")
                timer_ = new FontFile(ParseFontFile(f.bytes).value());
        }
        ASSERT_NE(text_, nullptr);
        ASSERT_NE(timer_, nullptr);
    }
    static void TearDownTestSuite() {
        delete text_;
        delete timer_;
        text_ = timer_ = nullptr;
    }

    // The ink of a printed line in game units, as iPrint draws it.
    static Box Ink(const FontFile& font, const std::string& text, float x, float y, float scale, float factor,
                   bool centred = false) {
        std::vector<GlyphQuad> quads;
        LayoutText(font, text, x, y, scale, scale, factor, centred, &quads);
        Box b;
        for (const auto& q : quads) {
            b.left = std::min(b.left, q.left);
            b.right = std::max(b.right, q.left + q.width);
            b.top = std::max(b.top, q.top);
            b.bottom = std::min(b.bottom, q.top - q.height);
        }
        return b;
    }

    static inline FontFile* text_ = nullptr;
    static inline FontFile* timer_ = nullptr;
};

// Width and height of the embedded PNG, from its header.
std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png) {
    auto be32 = [&](std::size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    return {be32(16), be32(20)};
}

void ExpectCovers(const FontFile& font, unsigned first, unsigned last) {
    auto [w, h] = PngSize(font.png);
    for (unsigned c = first; c <= last; ++c) {
        const FontGlyph* g = font.glyph(static_cast<unsigned char>(c));
        ASSERT_NE(g, nullptr) << "code " << c;
        EXPECT_GT(g->advance, 0) << "code " << c;
        if (c != ' ' && c != 0xA0) {
            EXPECT_TRUE(g->w > 0 && g->h > 0) << "code " << c << " has no ink";
        }
        EXPECT_LE(g->x + g->w, w) << "code " << c;
        EXPECT_LE(g->y + g->h, h) << "code " << c;
    }
}

TEST_F(GameFonts, TextFontCoversAsciiAndTheWindowsLetters) {
    EXPECT_EQ(std::string(text_->png.begin() + 1, text_->png.begin() + 4), "PNG");
    ExpectCovers(*text_, 0x20, 0x7E);
    ExpectCovers(*text_, 0xA0, 0xFF);
}

TEST_F(GameFonts, TimerFontCoversDigitsAndColonWithEqualDigits) {
    ExpectCovers(*timer_, '0', ':');
    for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(timer_->glyph(d)->advance, timer_->glyph('0')->advance) << d;
}

// The menus print at scale 0.4 and up; their capitals must stand at least
// 10 of the 600 screen pixels tall, the shadow below them not counted.
TEST_F(GameFonts, MenuCapitalsStandTenPixelsTall) {
    for (unsigned char c : std::string("HEMTWXZ")) {
        const FontGlyph* g = text_->glyph(c);
        ASSERT_NE(g, nullptr);
        const float capitalPx = (text_->baselinePx - g->offsetY) * text_->unitsPerPx * 0.4f * 25;
        EXPECT_GE(capitalPx, 10.0f) << c;
        EXPECT_LE(capitalPx, 14.0f) << c;  // and still fit a table row (25.75 pixels)
    }
}

// Every time the HUD can show has the same width and stays in the HUD's
// time place at the top right: x from 12.1 to the frame's edge, y near 10.8.
TEST_F(GameFonts, HudTimeStaysInItsPlaceForEveryTime) {
    const float width = LayoutText(*timer_, "00:00", 12.1f, 10.8f, 0.5f, 0.5f, 0.1f, false, nullptr);
    for (int t : {0, 1, 59, 181, 600, 3599}) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
        EXPECT_FLOAT_EQ(LayoutText(*timer_, text, 12.1f, 10.8f, 0.5f, 0.5f, 0.1f, false, nullptr), width)
            << text;
        Box b = Ink(*timer_, text, 12.1f, 10.8f, 0.5f, 0.1f);
        EXPECT_GE(b.left, 12.0f) << text;
        EXPECT_LE(b.right, 15.6f) << text;
        EXPECT_GE(b.bottom, 10.0f) << text;
        EXPECT_LE(b.top, 11.6f) << text;
    }
}

struct Placed {
    const char* text;
    float x, y, scale, factor;
    Box within;  // the panel or frame it must stay inside
};

void PrintTo(const Placed& p, std::ostream* os) {
    *os << '"' << p.text << '"';
}

class PlacedTexts : public GameFonts, public ::testing::WithParamInterface<Placed> {};

TEST_P(PlacedTexts, InkStaysInsideItsPanel) {
    const Placed& p = GetParam();
    Box b = Ink(*text_, p.text, p.x, p.y, p.scale, p.factor);
    EXPECT_GE(b.left, p.within.left);
    EXPECT_LE(b.right, p.within.right);
    EXPECT_GE(b.bottom, p.within.bottom);
    EXPECT_LE(b.top, p.within.top);
}

// Panels in game units (pixels / 25 from the screen centre), less a margin.
constexpr Box kDialog{-9.7f, 9.7f, -4.6f, 4.6f};         // 512 x 256 at the centre
constexpr Box kNamePanel{-9.5f, 9.5f, -8.3f, 6.7f};      // 500 x 400 at (150, 120)
constexpr Box kNameFrame{-9.0f, 8.4f, -1.4f, 1.3f};      // 450 x 80 at (167, 262)
constexpr Box kCountryFrame{-9.0f, 8.4f, -4.8f, -2.1f};  // 450 x 80 at (167, 347)

INSTANTIATE_TEST_SUITE_P(
    DialogAndNameEntry, PlacedTexts,
    ::testing::Values(Placed{"Exit The Game?", -3.5f, 1, 0.5f, 0.1f, kDialog},
                      Placed{"Exit To Menu?", -3.5f, 1, 0.5f, 0.1f, kDialog},
                      Placed{"Send The Result", -3.5f, 2, 0.4f, 0.1f, kDialog},
                      Placed{"To World's", -3.5f, 1, 0.4f, 0.1f, kDialog},
                      Placed{"Highscores page?", -3.5f, 0, 0.4f, 0.1f, kDialog},
                      Placed{"Do You Want To", -3.5f, 2, 0.5f, 0.1f, kDialog},
                      Placed{"Clear The High", -3.5f, 1, 0.5f, 0.1f, kDialog},
                      Placed{"Scores Table?", -3.5f, 0, 0.5f, 0.1f, kDialog},
                      Placed{"Please wait...", -3.5f, 0, 0.5f, 0.1f, kDialog},
                      Placed{"Can't connect", -2.9f, 1, 0.4f, 0.1f, kDialog},
                      Placed{"to server! Repeat?", -4.2f, 0, 0.4f, 0.1f, kDialog},
                      Placed{"Your score is 9999999", -4, 4, 0.4f, 0.1f, kNamePanel},
                      Placed{"Please enter your name:", -5.5f, 1.5f, 0.4f, 0.1f, kNamePanel},
                      Placed{"Your country:", -2, -3, 0.4f, 0.1f, kNamePanel},
                      // The longest name with its caret, and the widest letters.
                      Placed{"WWWWWWWWWWI", -0.25f * 11, -0.1f, 0.4f, 0.1f, kNameFrame},
                      Placed{"MMMMMMMMMMI", -0.25f * 11, -3.5f, 0.4f, 0.1f, kCountryFrame},
                      Placed{"\xC6\xD8\xC5\xC4\xD6\xDC\xDF\xE9\xF1I", -0.25f * 10, -3.5f, 0.4f, 0.1f,
                             kCountryFrame}));

// The level-end messages are printed from x = -5 at full size: they must
// stand centred on the screen.
TEST_F(GameFonts, LevelMessagesStandCentred) {
    for (const char* text : {"LEVEL COMPLETE!", "TIME IS OVER!"}) {
        float width = LayoutText(*text_, text, -5, 0, 1, 1, 0.1f, false, nullptr);
        EXPECT_NEAR(-5 + width / 2, 0.0f, 0.5f) << text;
    }
}

TEST_F(GameFonts, PauseFitsTheScreen) {
    Box b = Ink(*text_, "P A U S E", 2, 0, 2, 1.0f, true);
    EXPECT_GE(b.left, -16.0f);
    EXPECT_LE(b.right, 16.0f);
    EXPECT_GE(b.bottom, -2.0f);
    EXPECT_LE(b.top, 2.0f);
}

// The ten high-score lines ("%10s   %6d" at scale 0.4, factor 0.65) read as
// two columns: names end and scores start at the same x on every line, and
// everything stays inside the panel (500 x 400 at (-20, 120)) and apart.
TEST_F(GameFonts, HighScoreLinesFormTwoAlignedColumns) {
    const char* names[] = {"",     "a",    "Bo", "WWWWWWWWWW", "iiiiiiiiii",
                           "Mmmm", "Jack", "zq", "\xC5sa",     "Lilith"};
    const int scores[] = {0, 7, 123456, 999999, 10, 4500, 88888, 1, 222, 31337};
    constexpr float kSpacing = 0.65f;
    float scoreColumn = 0, lineWidth = 0;
    for (int i = 1; i <= 10; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%10s   %6d", names[i - 1], scores[i - 1]);
        const float y = 4.5f - 1.03f * static_cast<float>(i);
        std::vector<GlyphQuad> quads;
        float width = LayoutText(*text_, line, -9.5f, y, 0.4f, 0.4f, kSpacing, false, &quads);
        // The pen position where the score field (character 13) starts.
        float pen = -9.5f;
        for (int k = 0; k < 13; ++k)
            pen += text_->glyph(static_cast<unsigned char>(line[k]))->advance * text_->unitsPerPx * 0.4f +
                   kSpacing * 0.4f;
        if (i == 1) {
            scoreColumn = pen;
            lineWidth = width;
        }
        EXPECT_FLOAT_EQ(pen, scoreColumn) << line;
        EXPECT_FLOAT_EQ(width, lineWidth) << line;
        Box b = Ink(*text_, line, -9.5f, y, 0.4f, kSpacing);
        if (b.right < b.left) continue;  // nothing to see
        EXPECT_GE(b.left, -15.5f) << line;
        EXPECT_LE(b.right, 2.7f) << line;
        EXPECT_LT(b.top - b.bottom, 1.03f) << line;
        EXPECT_GT(b.bottom, -8.8f) << line;
        EXPECT_LT(b.top, 7.2f) << line;
    }
}

}  // namespace
}  // namespace gw::assetgen
