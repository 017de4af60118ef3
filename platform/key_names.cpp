/*
 * One table of keys serves two opposite look-ups. KeyName goes from scan code to text through an
 * array built from the table at compile time, and returns text just for the keys marked as
 * printed. KeyFromName goes from text to key by searching the whole table, printed or not. A new
 * key therefore needs one table row, and its flag decides whether the game shows it.
 */
#include "platform/key_names.h"

#include <array>
#include <cstddef>

namespace gw {

namespace {

// The name must be in capitals, because SameIgnoringCase folds the other side alone.
struct NamedKey {
    KeyboardKey key;
    std::string_view name;
    bool printed;  // the options panel prints only these; every other key as nothing
};

// Short forms for the table's last column, to keep its rows narrow.
constexpr bool P = true, N = false;

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {kKeyEscape, "ESCAPE", P},
    {kKey1, "1", P}, {kKey2, "2", P}, {kKey3, "3", P}, {kKey4, "4", P}, {kKey5, "5", P}, {kKey6, "6", P},
    {kKey7, "7", P}, {kKey8, "8", P}, {kKey9, "9", P}, {kKey0, "0", P}, {kKeyMinus, "-", P},
    {kKeyEquals, "=", P}, {kKeyBackspace, "BACKSPACE", P},
    {kKeyTab, "TAB", P}, {kKeyQ, "Q", P}, {kKeyW, "W", P}, {kKeyE, "E", P}, {kKeyR, "R", P}, {kKeyT, "T", P},
    {kKeyY, "Y", P}, {kKeyU, "U", P}, {kKeyI, "I", P}, {kKeyO, "O", P}, {kKeyP, "P", P},
    {kKeyLeftBracket, "[", P}, {kKeyRightBracket, "]", P},
    {kKeyA, "A", P}, {kKeyS, "S", P}, {kKeyD, "D", P}, {kKeyF, "F", P}, {kKeyG, "G", P}, {kKeyH, "H", P},
    {kKeyJ, "J", P}, {kKeyK, "K", P}, {kKeyL, "L", P},
    {kKeyZ, "Z", P}, {kKeyX, "X", P}, {kKeyC, "C", P}, {kKeyV, "V", P}, {kKeyB, "B", P}, {kKeyN, "N", P},
    {kKeyM, "M", P},
    {kKeyF1, "F1", P}, {kKeyF2, "F2", P}, {kKeyF3, "F3", P}, {kKeyF4, "F4", P}, {kKeyF5, "F5", P},
    {kKeyF6, "F6", P}, {kKeyF7, "F7", P}, {kKeyF8, "F8", P}, {kKeyF9, "F9", P}, {kKeyF10, "F10", P},
    {kKeyF11, "F11", P}, {kKeyF12, "F12", P},
    {kKeyEnter, "ENTER", N}, {kKeyLeftCtrl, "LEFTCTRL", N}, {kKeySemicolon, ";", N}, {kKeyApostrophe, "'", N},
    {kKeyGrave, "`", N}, {kKeyLeftShift, "LEFTSHIFT", N}, {kKeyBackslash, "\\", N}, {kKeyComma, ",", N},
    {kKeyPeriod, ".", N}, {kKeySlash, "/", N}, {kKeyRightShift, "RIGHTSHIFT", N},
    {kKeyKeypadMultiply, "KEYPAD*", N}, {kKeyLeftAlt, "LEFTALT", N}, {kKeySpace, "SPACE", N},
    {kKeyCapsLock, "CAPSLOCK", N}, {kKeyNumLock, "NUMLOCK", N}, {kKeyScrollLock, "SCROLLLOCK", N},
    {kKeyKeypad7, "KEYPAD7", N}, {kKeyKeypad8, "KEYPAD8", N}, {kKeyKeypad9, "KEYPAD9", N},
    {kKeyKeypadMinus, "KEYPAD-", N}, {kKeyKeypad4, "KEYPAD4", N}, {kKeyKeypad5, "KEYPAD5", N},
    {kKeyKeypad6, "KEYPAD6", N}, {kKeyKeypadPlus, "KEYPAD+", N}, {kKeyKeypad1, "KEYPAD1", N},
    {kKeyKeypad2, "KEYPAD2", N}, {kKeyKeypad3, "KEYPAD3", N}, {kKeyKeypad0, "KEYPAD0", N},
    {kKeyKeypadPeriod, "KEYPAD.", N}, {kKeyIntlBackslash, "INTLBACKSLASH", N},
    {kKeyKeypadEnter, "KEYPADENTER", N}, {kKeyRightCtrl, "RIGHTCTRL", N}, {kKeyKeypadDivide, "KEYPAD/", N},
    {kKeyPrintScreen, "PRINTSCREEN", N}, {kKeyRightAlt, "RIGHTALT", N}, {kKeyPause, "PAUSE", N},
    {kKeyHome, "HOME", N}, {kKeyUp, "UP", N}, {kKeyPageUp, "PAGEUP", N}, {kKeyLeft, "LEFT", N},
    {kKeyRight, "RIGHT", N}, {kKeyEnd, "END", N}, {kKeyDown, "DOWN", N}, {kKeyPageDown, "PAGEDOWN", N},
    {kKeyInsert, "INSERT", N}, {kKeyDelete, "DELETE", N}, {kKeyLeftWindows, "LEFTWINDOWS", N},
    {kKeyRightWindows, "RIGHTWINDOWS", N}, {kKeyMenu, "MENU", N}, {kKeyPower, "POWER", N},
    {kKeySleep, "SLEEP", N},
};
// clang-format on

// By scan code, so printing the Keep Key every frame is one look-up.
constexpr auto kPrinted = [] {
    // Starts as 256 empty views, so codes without a row and rows marked N both print as nothing.
    // The views point at string literals and stay valid for the whole run.
    std::array<std::string_view, 256> names{};
    for (const NamedKey& k : kNamedKeys)
        if (k.printed) names[static_cast<std::size_t>(k.key)] = k.name;
    return names;
}();

// ASCII only and independent of the locale; digits, signs and other bytes pass unchanged.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view upper) {
    // Besides being a quick way out, equal sizes keep upper[i] within range below.
    if (a.size() != upper.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != upper[i]) return false;
    return true;
}

}  // namespace

std::string_view KeyName(int scanCode) {
    // Any int may be passed: negative codes and those from 256 up give an empty name instead of
    // reading outside the array.
    if (scanCode < 0 || static_cast<std::size_t>(scanCode) >= kPrinted.size()) return {};
    return kPrinted[static_cast<std::size_t>(scanCode)];
}

bool IsLetterKey(int scanCode) {
    // DirectInput codes follow the keyboard's rows, so each row of letters is one run. A single
    // range from Q to M would also take in the keys between the rows, such as Enter and left Ctrl.
    return (scanCode >= kKeyQ && scanCode <= kKeyP) || (scanCode >= kKeyA && scanCode <= kKeyL) ||
           (scanCode >= kKeyZ && scanCode <= kKeyM);
}

KeyboardKey KeyFromName(std::string_view name) {
    // A linear search in table order. The whole name has to match, so "7" finds kKey7 and
    // "keypad7" finds kKeyKeypad7; an empty name matches no row.
    for (const NamedKey& k : kNamedKeys)
        if (SameIgnoringCase(name, k.name)) return k.key;
    return kKeyNone;
}

}  // namespace gw
