// A gamepad presses the same keys as the keyboard, so the game never learns
// where a key came from. What a control presses depends on what is on screen.
#pragma once

#include "platform/keyboard_key.h"
#include "platform/window_system.h"

namespace gw {

enum class PadControl {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    Count
};

// The key the control presses; kKeyNone for none.
KeyboardKey PadKey(PadControl control, PadLayout layout);

// The left stick's dead zone, with a gap between pressing and letting go so a
// stick held near the edge does not chatter (SDL's axis range is +-32767).
inline constexpr int kStickPress = 16000, kStickRelease = 10000;

}  // namespace gw
