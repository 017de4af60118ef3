#include "platform/key_names.h"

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
INSTANTIATE_TEST_SUITE_P(
    KeyNameRuns, KeyNameTable,
    ::testing::Values(NamedKey{kKeyEscape, "ESCAPE"}, NamedKey{kKey1, "1"}, NamedKey{kKey9, "9"},
                      NamedKey{kKey0, "0"}, NamedKey{kKeyMinus, "-"}, NamedKey{kKeyEquals, "="},
                      NamedKey{kKeyBackspace, "BACKSPACE"}, NamedKey{kKeyTab, "TAB"}, NamedKey{kKeyQ, "Q"},
                      NamedKey{kKeyP, "P"}, NamedKey{kKeyLeftBracket, "["}, NamedKey{kKeyRightBracket, "]"},
                      NamedKey{kKeyA, "A"}, NamedKey{kKeyL, "L"}, NamedKey{kKeyZ, "Z"}, NamedKey{kKeyM, "M"},
                      NamedKey{kKeyF1, "F1"}, NamedKey{kKeyF5, "F5"}, NamedKey{kKeyF10, "F10"},
                      NamedKey{kKeyF11, "F11"}, NamedKey{kKeyF12, "F12"}));

// Keys without a name, codes no key sends (89, 255) and codes out of range.
INSTANTIATE_TEST_SUITE_P(KeyNameless, KeyNameTable,
                         ::testing::Values(NamedKey{-1, ""}, NamedKey{kKeyNone, ""}, NamedKey{kKeyEnter, ""},
                                           NamedKey{kKeyLeftCtrl, ""}, NamedKey{kKeySemicolon, ""},
                                           NamedKey{kKeyLeftShift, ""}, NamedKey{kKeyBackslash, ""},
                                           NamedKey{kKeyComma, ""}, NamedKey{kKeySpace, ""},
                                           NamedKey{kKeyCapsLock, ""}, NamedKey{kKeyNumLock, ""},
                                           NamedKey{kKeyIntlBackslash, ""}, NamedKey{89, ""},
                                           NamedKey{kKeyUp, ""}, NamedKey{255, ""}, NamedKey{256, ""}));

// The letter keys are exactly the keys named by one capital letter, and
// every letter of the alphabet has one key.
TEST(KeyNameLetters, LetterKeysAreTheKeysNamedByOneCapital) {
    std::string letters;
    for (int code = -1; code <= 256; ++code) {
        const std::string_view name = KeyName(code);
        const bool oneCapital = name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z';
        EXPECT_EQ(IsLetterKey(code), oneCapital) << "scan code " << code;
        if (oneCapital) letters += name;
    }
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Scripts name keys in any case, by the printed name or, for keys printed as
// nothing, by a name of their own.
TEST(KeyFromName, FindsTheKeyInAnyCase) {
    const struct {
        std::string_view name;
        int key;
    } cases[] = {
        {"Enter", kKeyEnter},
        {"ENTER", kKeyEnter},
        {"enter", kKeyEnter},
        {"Right", kKeyRight},
        {"up", kKeyUp},
        {"Space", kKeySpace},
        {"LeftCtrl", kKeyLeftCtrl},
        {"Pause", kKeyPause},
        {"KeypadEnter", kKeyKeypadEnter},
        {"Escape", kKeyEscape},
        {"f12", kKeyF12},
        {"q", kKeyQ},
        {"-", kKeyMinus},
        {"[", kKeyLeftBracket},
        {"1", kKey1},
        {"", kKeyNone},
        {"Ent", kKeyNone},
        {"Enterprise", kKeyNone},
        {"F13", kKeyNone},
        {"Left Ctrl", kKeyNone},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << "\"" << c.name << "\"";
}

TEST(KeyFromName, EveryPrintedNameNamesItsOwnKey) {
    int printed = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string_view name = KeyName(code);
        if (name.empty()) continue;
        ++printed;
        EXPECT_EQ(KeyFromName(name), code) << name;
    }
    EXPECT_EQ(printed, 55);
}

}  // namespace
}  // namespace gw
