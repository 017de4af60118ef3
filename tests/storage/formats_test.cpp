/*
 * Checks the conversions between the fixed-size byte blocks of the files and the structs in
 * memory, without touching a disk. Each format is read from a block with recognisable values, its
 * fields are compared by offset, and writing it back must give the same bytes, including padding
 * and values out of range. The short string used for names is tested on its own.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "storage/records.h"
#include "storage/saved_state.h"
#include "storage/settings.h"

namespace gw {
namespace {

// Counts modulo 256, so the value at index i is start + i * step, cut to one byte.
template <std::size_t N>
std::array<std::uint8_t, N> Pattern(std::uint8_t start, std::uint8_t step) {
    std::array<std::uint8_t, N> b{};
    std::uint8_t v = start;
    for (auto& x : b) {
        x = v;
        v = static_cast<std::uint8_t>(v + step);
    }
    return b;
}

TEST(SettingsFormat, FieldsSitAtTheirOffsetsAndEveryByteSurvives) {
    // Each value gives away its offset: KeepKeyCode at offset 14 reads 0xA0 + 14 = 0xAE.
    const SettingsBytes bytes = Pattern<kSettingsBytes>(0xA0, 1);
    const TSettings s = SettingsFromBytes(bytes);
    EXPECT_EQ(s.Windowed, 0xA0);
    EXPECT_EQ(s.SoundOn, 0xA1);
    EXPECT_EQ(s.MusicOn, 0xA2);
    EXPECT_EQ(s.Country.Length, 0xA3);
    EXPECT_EQ(static_cast<std::uint8_t>(s.Country.Chars[0]), 0xA4);
    EXPECT_EQ(static_cast<std::uint8_t>(s.Country.Chars[9]), 0xAD);
    EXPECT_EQ(s.KeepKeyCode, 0xAE);
    EXPECT_EQ(s.KeepKeyShift, 0xAF);
    EXPECT_EQ(s.KeepKeyAlt, 0xB0);
    EXPECT_EQ(s.KeepKeyCtrl, 0xB1);
    EXPECT_EQ(ToBytes(s), bytes);
}

TEST(SettingsFormat, DefaultsAreTheNewFileBytes) {
    const SettingsBytes expected = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x58, 0, 0, 0};
    EXPECT_EQ(ToBytes(TSettings{}), expected);
}

TEST(RecordsFormat, EntryLayoutIsLittleEndianAndEveryByteSurvives) {
    RecordsBytes bytes = Pattern<kRecordsBytes>(3, 7);
    // table 2, place 3 starts at 160 + 32
    const std::size_t at = 192;
    bytes[at] = 4;
    bytes[at + 11] = 0xEE;
    // FE FF FF FF read low byte first is 0xFFFFFFFE, which is -2 as a signed score.
    bytes[at + 12] = 0xFE;
    bytes[at + 13] = 0xFF;
    bytes[at + 14] = 0xFF;
    bytes[at + 15] = 0xFF;
    const TRecords records = RecordsFromBytes(bytes);
    const TRecordEntry& e = records[1][2];
    EXPECT_EQ(e.Name.Length, 4);
    EXPECT_EQ(static_cast<std::uint8_t>(e.Name.Chars[0]), bytes[at + 1]);
    EXPECT_EQ(e.Padding, 0xEE);
    EXPECT_EQ(e.Score, -2);
    EXPECT_EQ(records[0][0].Score,
              std::int32_t(bytes[12] | bytes[13] << 8 | bytes[14] << 16 | bytes[15] << 24));
    EXPECT_EQ(ToBytes(records), bytes);
}

TEST(SavedStateFormat, StateAndMenuModeAtOffsetsOneAndTwo) {
    const SavedStateBytes bytes = {9, 13, 0, 1, 2, 3, 4, 5};
    const TSavedState s = SavedStateFromBytes(bytes);
    EXPECT_EQ(s.SavedGameState, 13);
    EXPECT_EQ(s.SavedMenuMode, 0);
    EXPECT_EQ(ToBytes(s), bytes);
}

TEST(ShortString, AssignKeepsTheBytesAfterTheTextAndCutsAtCapacity) {
    TShortString<10> s;
    s.Assign("ABCDEFGHIJ");
    // The shorter text overwrites two characters and the length; C to J remain behind it.
    s.Assign("xy");
    EXPECT_EQ(s.Text(), "xy");
    EXPECT_EQ(std::string_view(s.Chars.data(), 10), "xyCDEFGHIJ");
    s.Assign("0123456789TOO LONG");
    EXPECT_EQ(s.Length, 10);
    EXPECT_EQ(s.Text(), "0123456789");
}

TEST(ShortString, DamagedLengthNeverReadsPastTheCharacters) {
    TShortString<10> s;
    // The length byte can hold 200 though there are just ten characters, so Text() has to limit
    // it.
    s.Length = 200;
    EXPECT_EQ(s.Text().size(), 10u);
}

}  // namespace
}  // namespace gw
