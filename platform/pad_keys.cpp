#include "platform/pad_keys.h"

namespace gw {

namespace {

constexpr int kEscape = 1, kEnter = 28, kCtrl = 29, kSpace = 57, kPause = 197;
constexpr int kUp = 200, kLeft = 203, kRight = 205, kDown = 208;

}  // namespace

int PadKey(PadControl control, PadLayout layout) {
    const bool play = layout == PadLayout::Play;
    switch (control) {
        case PadControl::A:
            return play ? kUp : kEnter;  // jump / choose
        case PadControl::B:
            return play ? kSpace : kEscape;  // throw / back
        case PadControl::X:
            return play ? kCtrl : 0;  // strike
        case PadControl::Y:
            return 0;
        case PadControl::Back:
            return kEscape;
        case PadControl::Start:
            return play ? kPause : kEnter;
        case PadControl::DpadUp:
            return kUp;
        case PadControl::DpadDown:
            return kDown;
        case PadControl::DpadLeft:
            return kLeft;
        case PadControl::DpadRight:
            return kRight;
        // In a level the stick walks; pushed up or down by a thumb that only
        // meant to walk, it would jump or drop through a platform.
        case PadControl::StickUp:
            return play ? 0 : kUp;
        case PadControl::StickDown:
            return play ? 0 : kDown;
        case PadControl::StickLeft:
            return kLeft;
        case PadControl::StickRight:
            return kRight;
        case PadControl::Count:
            break;
    }
    return 0;
}

}  // namespace gw
