/*
 * Checks the names that KeyName gives to keyboard scan codes and that IsLetterKey agrees with
 * them. Chosen codes are compared with fixed names, or with the empty string where a key has none,
 * and a last test sweeps the whole range to tie the two functions together.
 */
#include "menus/key_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace gw {
namespace {

struct NamedKey {
    int code;
    std::string_view name;
};

class KeyNameTable : public ::testing::TestWithParam<NamedKey> {};

TEST_P(KeyNameTable, NamesTheKey) {
    EXPECT_EQ(KeyName(GetParam().code), GetParam().name);
}

// Both ends of every run of the table, and the gaps and codes beyond it.
INSTANTIATE_TEST_SUITE_P(KeyNameRuns, KeyNameTable,
                         ::testing::Values(NamedKey{1, "ESCAPE"}, NamedKey{2, "1"}, NamedKey{10, "9"},
                                           NamedKey{11, "0"}, NamedKey{12, "-"}, NamedKey{13, "="},
                                           NamedKey{14, "BACKSPACE"}, NamedKey{15, "TAB"}, NamedKey{16, "Q"},
                                           NamedKey{25, "P"}, NamedKey{26, "["}, NamedKey{27, "]"},
                                           NamedKey{30, "A"}, NamedKey{38, "L"}, NamedKey{44, "Z"},
                                           NamedKey{50, "M"}, NamedKey{59, "F1"}, NamedKey{63, "F5"},
                                           NamedKey{68, "F10"}, NamedKey{87, "F11"}, NamedKey{88, "F12"}));

// A code without a name gives an empty string, not an error. This includes usable keys such as 28
// (Enter) and 57 (Space), and also -1 and 256, which lie just outside a byte and must not be
// looked up past the table's ends.
INSTANTIATE_TEST_SUITE_P(KeyNameless, KeyNameTable,
                         ::testing::Values(NamedKey{-1, ""}, NamedKey{0, ""}, NamedKey{28, ""},
                                           NamedKey{29, ""}, NamedKey{39, ""}, NamedKey{42, ""},
                                           NamedKey{43, ""}, NamedKey{51, ""}, NamedKey{57, ""},
                                           NamedKey{58, ""}, NamedKey{69, ""}, NamedKey{86, ""},
                                           NamedKey{89, ""}, NamedKey{200, ""}, NamedKey{255, ""},
                                           NamedKey{256, ""}));

// The letter keys are exactly the keys named by one capital letter, and
// every letter of the alphabet has one key.
TEST(KeyNameLetters, LetterKeysAreTheKeysNamedByOneCapital) {
    std::string letters;
    for (int code = -1; code <= 256; ++code) {
        const std::string_view name = KeyName(code);
        // The size is tested first, as an empty name has no first character. The digit keys also
        // have one-character names, so the range check is needed to leave them out.
        const bool oneCapital = name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z';
        EXPECT_EQ(IsLetterKey(code), oneCapital) << "scan code " << code;
        if (oneCapital) letters += name;
    }
    // The letters were gathered in scan code order, which starts with Q. Once sorted, a missing
    // letter or one named by two keys makes the string differ from the alphabet.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

}  // namespace
}  // namespace gw
