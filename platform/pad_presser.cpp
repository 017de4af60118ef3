/*
 * Remembers per control whether it is down and which key it pressed, so releases match presses.
 */
#include "platform/pad_presser.h"

namespace gw {

void PadPresser::Set(PadControl control, bool down, PadLayout layout) {
    const auto c = static_cast<std::size_t>(control);
    // Repeats are dropped, so Stick can call this on each movement.
    if (c >= kControls || down == engaged_[c]) return;
    engaged_[c] = down;
    if (down) {
        key_[c] = PadKey(control, layout);
        if (key_[c] != kKeyNone) input_->KeyDown(key_[c]);
    } else {
        // Uses the remembered key, not the current layout's.
        if (key_[c] != kKeyNone) input_->KeyUp(key_[c]);
        key_[c] = kKeyNone;
    }
}

void PadPresser::Stick(PadControl negative, PadControl positive, int value, PadLayout layout) {
    const auto follow = [&](PadControl control, int along) {
        if (along > kStickPress)
            Set(control, true, layout);
        else if (along < kStickRelease)
            Set(control, false, layout);
    };
    // At -20000 the negative side sees 20000 and presses; at 12000 neither branch runs and both
    // sides keep their state.
    follow(negative, -value);
    follow(positive, value);
}

void PadPresser::ReleaseAll() {
    for (std::size_t c = 0; c < kControls; ++c) Set(static_cast<PadControl>(c), false, PadLayout::Menus);
}

}  // namespace gw
