#include "platform/pad_keys.h"

namespace gw {

KeyboardKey PadKey(PadControl control, PadLayout layout) {
    const bool play = layout == PadLayout::Play;
    switch (control) {
        case PadControl::A:
            return play ? kKeyUp : kKeyEnter;  // jump / choose
        case PadControl::B:
            return play ? kKeySpace : kKeyEscape;  // throw / back
        case PadControl::X:
            return play ? kKeyLeftCtrl : kKeyNone;  // strike
        case PadControl::Y:
            return kKeyNone;
        case PadControl::Back:
            return kKeyEscape;
        case PadControl::Start:
            return play ? kKeyPause : kKeyEnter;
        case PadControl::DpadUp:
            return kKeyUp;
        case PadControl::DpadDown:
            return kKeyDown;
        case PadControl::DpadLeft:
            return kKeyLeft;
        case PadControl::DpadRight:
            return kKeyRight;
        // In a level the stick walks; pushed up or down by a thumb that only
        // meant to walk, it would jump or drop through a platform.
        case PadControl::StickUp:
            return play ? kKeyNone : kKeyUp;
        case PadControl::StickDown:
            return play ? kKeyNone : kKeyDown;
        case PadControl::StickLeft:
            return kKeyLeft;
        case PadControl::StickRight:
            return kKeyRight;
        case PadControl::Count:
            break;
    }
    return kKeyNone;
}

}  // namespace gw
