// The font source format and the Windows-1252 mapping behind it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fonts/font_settings.h"

namespace gw::assetgen {
namespace {

// Parses font sources given as strings and checks the resulting FontSettings, the defaults of
// settings left out, and the refusals. A source has one setting per line, name first, and # starts
// a comment. The Windows-1252 mapping is tested by itself, with 0 as the answer for codes that
// have no character.
TEST(FontSettings, ReadsEverySetting) {
    // The output and face values contain spaces, so a value runs to the end of its line, less the
    // comment and the blanks before it.
    FontSettings s = ParseFontSettings(
        "# comment\noutput data/_fontg/A B.wid\nface /x/y z.ttf  # trailing\nem_px 24\ncell_units 1.25\n"
        "codes 0x30-0x39 0x3a 0x30\ntabular 0x30-0x39\n");
    EXPECT_EQ(s.output, "data/_fontg/A B.wid");
    EXPECT_EQ(s.face, "/x/y z.ttf");
    EXPECT_EQ(s.emPx, 24);
    EXPECT_FLOAT_EQ(s.cellUnits, 1.25f);
    // The range 0x30-0x39 gives ten codes, 0x3a is the eleventh, and the second 0x30 adds nothing.
    ASSERT_EQ(s.codes.size(), 11u);  // repeats dropped
    EXPECT_EQ(s.codes.front(), 0x30u);
    EXPECT_EQ(s.codes.back(), 0x3au);
    EXPECT_EQ(s.tabular.size(), 10u);
    EXPECT_FLOAT_EQ(s.tallness, 1.0f);  // the face as drawn
    EXPECT_EQ(s.shadowPx, 0);
    FontSettings tall = ParseFontSettings(
        "output a.wid\nface f.ttf\nem_px 10\ncell_units 1\ncodes 0x41\ntallness 1.5\nshadow_px 3\n");
    EXPECT_FLOAT_EQ(tall.tallness, 1.5f);
    EXPECT_EQ(tall.shadowPx, 3);
}

TEST(FontSettings, RejectsBrokenSources) {
    // A valid source, then each case breaks one thing.
    const std::string ok = "output a.wid\nface f.ttf\nem_px 10\ncell_units 1\ncodes 0x41\n";
    // Shows that the base text parses, so each refusal below comes from the one change made to it.
    ASSERT_NO_THROW(ParseFontSettings(ok));
    const std::pair<std::string, std::string> cases[] = {
        {"codes 0x41", ""},    // no codes
        {"output a.wid", ""},  // no output
        {"em_px 10", "em_px 0"},
        {"codes 0x41", "codes 0x7e-0x20"},
        {"codes 0x41", "codes 0x100"},
        {"codes 0x41", "codes 0x4g"},
        {"cell_units 1", "colour red"},
        {"em_px 10", "em_px 10\ntallness 0.2"},
        {"em_px 10", "em_px 10\nshadow_px -1"},
    };
    for (const auto& [from, to] : cases) {
        std::string text = ok;
        // The first text of a case must occur in the valid source. Otherwise find returns npos and
        // replace throws outside the EXPECT_THROW, ending the test.
        text.replace(text.find(from), from.size(), to);
        EXPECT_THROW(ParseFontSettings(text), std::runtime_error) << text;
    }
}

TEST(Cp1252, MapsTheUpperHalfAndLeavesHoles) {
    // 0x80 is the euro sign and 0xE9 keeps its Latin-1 value. 0x81 is unassigned, and the control
    // codes 0x7F and 0x1F count as holes too.
    const std::pair<unsigned, char32_t> cases[] = {{'A', U'A'},    {0x80, 0x20AC}, {0x8A, 0x0160},
                                                   {0x9F, 0x0178}, {0xE9, 0xE9},   {0x81, 0},
                                                   {0x7F, 0},      {0x1F, 0}};
    for (auto [code, expected] : cases) EXPECT_EQ(Cp1252ToUnicode(code), expected) << code;
}

}  // namespace
}  // namespace gw::assetgen
