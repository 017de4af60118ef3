/*
 * Edits a short text field from the frame's key clicks: LowestClickedKey picks one key and TypeKey
 * applies it.
 */
#include "menus/text_typing.h"

#include "engine/engine.h"
#include "menus/modifier_keys.h"
#include "platform/key_names.h"

namespace gw {

int LowestClickedKey(const Engine& engine) {
    for (int code = 1; code <= 255; ++code)
        if (!IsModifierKey(code) && engine.iKeyClick(code)) return code;
    return 0;
}

// True means the key belongs to typing, even if a full or an empty field stays unchanged.
bool TypeKey(TShortString<10>& field, int key, bool shift) {
    const std::size_t length = field.Text().size();
    if (IsLetterKey(key)) {
        if (length < field.Chars.size()) {
            const char capital = KeyName(key).front();
            // KeyName gives the capital; without Shift, 'C' becomes 'C' - 'A' + 'a', which is 'c'.
            field.Chars[length] = shift ? capital : static_cast<char>(capital - 'A' + 'a');
            field.Length = static_cast<std::uint8_t>(length + 1);
        }
        return true;
    }
    if (key == kKeyBackspace) {
        if (length > 0) field.Length = static_cast<std::uint8_t>(length - 1);
        return true;
    }
    return false;
}

}  // namespace gw
