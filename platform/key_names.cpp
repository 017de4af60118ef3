#include "menus/key_names.h"

#include <array>
#include <cstddef>
#include <utility>

#include "engine/keyboard_key.h"

namespace gw {

namespace {

// Only these keys have a name; every other code prints as nothing.
// clang-format off
constexpr std::pair<KeyboardKey, std::string_view> kNamedKeys[] = {
    {kKeyEscape, "ESCAPE"},
    {kKey1, "1"}, {kKey2, "2"}, {kKey3, "3"}, {kKey4, "4"}, {kKey5, "5"}, {kKey6, "6"}, {kKey7, "7"},
    {kKey8, "8"}, {kKey9, "9"}, {kKey0, "0"}, {kKeyMinus, "-"}, {kKeyEquals, "="}, {kKeyBackspace, "BACKSPACE"},
    {kKeyTab, "TAB"}, {kKeyQ, "Q"}, {kKeyW, "W"}, {kKeyE, "E"}, {kKeyR, "R"}, {kKeyT, "T"}, {kKeyY, "Y"},
    {kKeyU, "U"}, {kKeyI, "I"}, {kKeyO, "O"}, {kKeyP, "P"}, {kKeyLeftBracket, "["}, {kKeyRightBracket, "]"},
    {kKeyA, "A"}, {kKeyS, "S"}, {kKeyD, "D"}, {kKeyF, "F"}, {kKeyG, "G"}, {kKeyH, "H"}, {kKeyJ, "J"},
    {kKeyK, "K"}, {kKeyL, "L"},
    {kKeyZ, "Z"}, {kKeyX, "X"}, {kKeyC, "C"}, {kKeyV, "V"}, {kKeyB, "B"}, {kKeyN, "N"}, {kKeyM, "M"},
    {kKeyF1, "F1"}, {kKeyF2, "F2"}, {kKeyF3, "F3"}, {kKeyF4, "F4"}, {kKeyF5, "F5"}, {kKeyF6, "F6"},
    {kKeyF7, "F7"}, {kKeyF8, "F8"}, {kKeyF9, "F9"}, {kKeyF10, "F10"}, {kKeyF11, "F11"}, {kKeyF12, "F12"},
};
// clang-format on

// By scan code, so printing the Keep Key every frame is one look-up.
constexpr auto kNames = [] {
    std::array<std::string_view, 256> names{};
    for (auto [key, name] : kNamedKeys) names[static_cast<std::size_t>(key)] = name;
    return names;
}();

}  // namespace

std::string_view KeyName(int scanCode) {
    if (scanCode < 0 || static_cast<std::size_t>(scanCode) >= kNames.size()) return {};
    return kNames[static_cast<std::size_t>(scanCode)];
}

bool IsLetterKey(int scanCode) {
    return (scanCode >= kKeyQ && scanCode <= kKeyP) || (scanCode >= kKeyA && scanCode <= kKeyL) ||
           (scanCode >= kKeyZ && scanCode <= kKeyM);
}

}  // namespace gw
