/*
 * Translates browser key codes to the game's key numbers through one constant table, which serves
 * both the single lookup and the full listing. Both therefore agree: adding a row to the table
 * makes a key known to each. Nothing here changes at run time, so calls need no order and no lock.
 */
#include "platform/dom_keys.h"

#include "platform/keyboard_key.h"

namespace gw {
namespace {

// Row by row as on the keyboard; a code missing here has no key.
// clang-format off
constexpr DomKey kKeys[] = {
    {"Escape", kKeyEscape}, {"F1", kKeyF1}, {"F2", kKeyF2}, {"F3", kKeyF3}, {"F4", kKeyF4}, {"F5", kKeyF5},
    {"F6", kKeyF6}, {"F7", kKeyF7}, {"F8", kKeyF8}, {"F9", kKeyF9}, {"F10", kKeyF10}, {"F11", kKeyF11},
    {"F12", kKeyF12},
    {"Backquote", kKeyGrave}, {"Digit1", kKey1}, {"Digit2", kKey2}, {"Digit3", kKey3}, {"Digit4", kKey4},
    {"Digit5", kKey5}, {"Digit6", kKey6}, {"Digit7", kKey7}, {"Digit8", kKey8}, {"Digit9", kKey9},
    {"Digit0", kKey0}, {"Minus", kKeyMinus}, {"Equal", kKeyEquals}, {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab}, {"KeyQ", kKeyQ}, {"KeyW", kKeyW}, {"KeyE", kKeyE}, {"KeyR", kKeyR}, {"KeyT", kKeyT},
    {"KeyY", kKeyY}, {"KeyU", kKeyU}, {"KeyI", kKeyI}, {"KeyO", kKeyO}, {"KeyP", kKeyP},
    {"BracketLeft", kKeyLeftBracket}, {"BracketRight", kKeyRightBracket}, {"Backslash", kKeyBackslash},
    {"CapsLock", kKeyCapsLock}, {"KeyA", kKeyA}, {"KeyS", kKeyS}, {"KeyD", kKeyD}, {"KeyF", kKeyF},
    {"KeyG", kKeyG}, {"KeyH", kKeyH}, {"KeyJ", kKeyJ}, {"KeyK", kKeyK}, {"KeyL", kKeyL},
    {"Semicolon", kKeySemicolon}, {"Quote", kKeyApostrophe}, {"Enter", kKeyEnter},
    {"ShiftLeft", kKeyLeftShift}, {"IntlBackslash", kKeyIntlBackslash}, {"KeyZ", kKeyZ}, {"KeyX", kKeyX},
    {"KeyC", kKeyC}, {"KeyV", kKeyV}, {"KeyB", kKeyB}, {"KeyN", kKeyN}, {"KeyM", kKeyM},
    {"Comma", kKeyComma}, {"Period", kKeyPeriod}, {"Slash", kKeySlash}, {"ShiftRight", kKeyRightShift},
    {"ControlLeft", kKeyLeftCtrl}, {"MetaLeft", kKeyLeftWindows}, {"OSLeft", kKeyLeftWindows},
    {"AltLeft", kKeyLeftAlt}, {"Space", kKeySpace}, {"AltRight", kKeyRightAlt},
    {"MetaRight", kKeyRightWindows}, {"OSRight", kKeyRightWindows}, {"ContextMenu", kKeyMenu},
    {"ControlRight", kKeyRightCtrl},
    {"PrintScreen", kKeyPrintScreen}, {"ScrollLock", kKeyScrollLock}, {"Pause", kKeyPause},
    {"Power", kKeyPower}, {"Sleep", kKeySleep},
    {"Insert", kKeyInsert}, {"Home", kKeyHome}, {"PageUp", kKeyPageUp}, {"Delete", kKeyDelete},
    {"End", kKeyEnd}, {"PageDown", kKeyPageDown},
    {"ArrowUp", kKeyUp}, {"ArrowLeft", kKeyLeft}, {"ArrowDown", kKeyDown}, {"ArrowRight", kKeyRight},
    {"NumLock", kKeyNumLock}, {"NumpadDivide", kKeyKeypadDivide}, {"NumpadMultiply", kKeyKeypadMultiply},
    {"NumpadSubtract", kKeyKeypadMinus}, {"Numpad7", kKeyKeypad7}, {"Numpad8", kKeyKeypad8},
    {"Numpad9", kKeyKeypad9}, {"NumpadAdd", kKeyKeypadPlus}, {"Numpad4", kKeyKeypad4},
    {"Numpad5", kKeyKeypad5}, {"Numpad6", kKeyKeypad6}, {"Numpad1", kKeyKeypad1}, {"Numpad2", kKeyKeypad2},
    {"Numpad3", kKeyKeypad3}, {"NumpadEnter", kKeyKeypadEnter}, {"Numpad0", kKeyKeypad0},
    {"NumpadDecimal", kKeyKeypadPeriod},
};
// clang-format on

}  // namespace

// A view of the table itself, not a copy; it stays valid for the whole run. Two codes may share a
// key, as MetaLeft and OSLeft do, so a caller that builds the reverse mapping must expect repeats.
std::span<const DomKey> DomKeys() {
    return kKeys;
}

// Walks the table from the top and returns at the first equal name. For example, "OSRight" passes
// the "MetaRight" row and stops at its own, yet both give kKeyRightWindows. The match is exact,
// including case and length: "keya" or "Digit" finds nothing.
int DirectInputCodeOfDomCode(std::string_view code) {
    for (const auto& [name, key] : kKeys)
        if (name == code) return key;
    // Reached for an empty code too, as no row has an empty name.
    return kKeyNone;
}

}  // namespace gw
