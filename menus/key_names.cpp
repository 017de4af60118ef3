/*
 * Gives the name of a key and recognises letter keys, both from the scan code. The name table is
 * indexed by the code itself, so inserting or removing an entry would shift the names after it.
 */
#include "menus/key_names.h"

#include <array>
#include <cstddef>

#include "engine/keyboard_key.h"

namespace gw {

namespace {

// By scan code, 0..88; every code above has no name.
// clang-format off
constexpr std::array<std::string_view, 89> kNames = {
    "",    "ESCAPE", "1", "2",   "3",   "4",   "5",   "6",   "7",   "8",            // 0..9
    "9",   "0",   "-",   "=",   "BACKSPACE", "TAB", "Q",   "W",   "E",   "R",       // 10..19
    "T",   "Y",   "U",   "I",   "O",   "P",   "[",   "]",   "",    "",              // 20..29
    "A",   "S",   "D",   "F",   "G",   "H",   "J",   "K",   "L",   "",              // 30..39
    "",    "",    "",    "",    "Z",   "X",   "C",   "V",   "B",   "N",             // 40..49
    "M",   "",    "",    "",    "",    "",    "",    "",    "",    "F1",            // 50..59
    "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "",              // 60..69
    "",    "",    "",    "",    "",    "",    "",    "",    "",    "",              // 70..79
    "",    "",    "",    "",    "",    "",    "",    "F11", "F12",                  // 80..88
};
// clang-format on

}  // namespace

// An empty view means no name, both for blank slots such as 28 and for codes out of range such as
// -1 or 89.
std::string_view KeyName(int scanCode) {
    if (scanCode < 0 || static_cast<std::size_t>(scanCode) >= kNames.size()) return {};
    return kNames[static_cast<std::size_t>(scanCode)];
}

// Letters form three separate runs, one per keyboard row, with other keys between them: 26, for
// example, is [ and lies between P and A.
bool IsLetterKey(int scanCode) {
    return (scanCode >= kKeyQ && scanCode <= kKeyP) || (scanCode >= kKeyA && scanCode <= kKeyL) ||
           (scanCode >= kKeyZ && scanCode <= kKeyM);
}

}  // namespace gw
