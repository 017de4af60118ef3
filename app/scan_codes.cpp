/*
 * Maps a keyboard scan code to a Windows virtual-key code by direct array lookup. The pairs are
 * listed in keyboard order, so Build spreads them once into an array indexed by scan code, and
 * callers share that one array. The mapping does not reverse cleanly: Enter and keypad Enter both
 * give 13.
 */
#include "app/scan_codes.h"

#include <utility>

#include "platform/keyboard_key.h"

namespace gw {
namespace {

// Row by row as on the keyboard. Letters and digits are their own
// characters; every other key's code is the number Windows gives it on the
// US layout. A scan code missing here has no virtual key.
// clang-format off
constexpr std::pair<KeyboardKey, std::uint8_t> kVirtualKeys[] = {
    {kKeyEscape, 27}, {kKeyF1, 112}, {kKeyF2, 113}, {kKeyF3, 114}, {kKeyF4, 115}, {kKeyF5, 116},
    {kKeyF6, 117}, {kKeyF7, 118}, {kKeyF8, 119}, {kKeyF9, 120}, {kKeyF10, 121}, {kKeyF11, 122},
    {kKeyF12, 123},
    {kKeyGrave, 192}, {kKey1, '1'}, {kKey2, '2'}, {kKey3, '3'}, {kKey4, '4'}, {kKey5, '5'}, {kKey6, '6'},
    {kKey7, '7'}, {kKey8, '8'}, {kKey9, '9'}, {kKey0, '0'}, {kKeyMinus, 189}, {kKeyEquals, 187},
    {kKeyBackspace, 8},
    {kKeyTab, 9}, {kKeyQ, 'Q'}, {kKeyW, 'W'}, {kKeyE, 'E'}, {kKeyR, 'R'}, {kKeyT, 'T'}, {kKeyY, 'Y'},
    {kKeyU, 'U'}, {kKeyI, 'I'}, {kKeyO, 'O'}, {kKeyP, 'P'}, {kKeyLeftBracket, 219}, {kKeyRightBracket, 221},
    {kKeyBackslash, 220},
    {kKeyCapsLock, 20}, {kKeyA, 'A'}, {kKeyS, 'S'}, {kKeyD, 'D'}, {kKeyF, 'F'}, {kKeyG, 'G'}, {kKeyH, 'H'},
    {kKeyJ, 'J'}, {kKeyK, 'K'}, {kKeyL, 'L'}, {kKeySemicolon, 186}, {kKeyApostrophe, 222}, {kKeyEnter, 13},
    {kKeyLeftShift, 160}, {kKeyZ, 'Z'}, {kKeyX, 'X'}, {kKeyC, 'C'}, {kKeyV, 'V'}, {kKeyB, 'B'}, {kKeyN, 'N'},
    {kKeyM, 'M'}, {kKeyComma, 188}, {kKeyPeriod, 190}, {kKeySlash, 191}, {kKeyRightShift, 161},
    {kKeyLeftCtrl, 162}, {kKeyLeftWindows, 91}, {kKeyLeftAlt, 164}, {kKeySpace, 32}, {kKeyRightAlt, 165},
    {kKeyRightWindows, 92}, {kKeyMenu, 93}, {kKeyRightCtrl, 163},
    {kKeyPrintScreen, 42}, {kKeyScrollLock, 145}, {kKeyPause, 19}, {kKeySleep, 95},
    {kKeyInsert, 45}, {kKeyHome, 36}, {kKeyPageUp, 33}, {kKeyDelete, 46}, {kKeyEnd, 35}, {kKeyPageDown, 34},
    {kKeyUp, 38}, {kKeyLeft, 37}, {kKeyDown, 40}, {kKeyRight, 39},
    {kKeyNumLock, 144}, {kKeyKeypadDivide, 111}, {kKeyKeypadMultiply, 106}, {kKeyKeypadMinus, 109},
    {kKeyKeypad7, 103}, {kKeyKeypad8, 104}, {kKeyKeypad9, 105}, {kKeyKeypadPlus, 107},
    {kKeyKeypad4, 100}, {kKeyKeypad5, 101}, {kKeyKeypad6, 102},
    {kKeyKeypad1, 97}, {kKeyKeypad2, 98}, {kKeyKeypad3, 99}, {kKeyKeypadEnter, 13},
    {kKeyKeypad0, 96}, {kKeyKeypadPeriod, 110},
};
// clang-format on

ScanCodeTable Build() {
    // The braces zero all 256 entries; without them a scan code that is not listed would read an
    // indeterminate value instead of 0.
    ScanCodeTable t{};
    // The scan code is the index and the virtual key the value, so the F1 entry holds 112.
    // Indexing is unchecked, so a new pair needs a scan code below 256, and a scan code listed
    // twice would keep the later value.
    for (auto [scan, vk] : kVirtualKeys) t[scan] = vk;
    return t;
}

}  // namespace

const ScanCodeTable& ScanCodeToVirtualKey() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const ScanCodeTable table = Build();
    return table;
}

}  // namespace gw
