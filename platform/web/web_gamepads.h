// Gamepads through the browser's Gamepad API: every pad with the standard
// mapping, read once a frame, its buttons and left stick turned into the
// keys of the layout on screen, as the desktop's pads are.
#pragma once

#include <map>

#include "platform/pad_presser.h"
#include "platform/window_system.h"

namespace gw {

class WebGamepads {
public:
    explicit WebGamepads(InputSink& input) : input_(input) {}

    // True when a pad in use went away since the last read.
    bool Read();
    void SetLayout(PadLayout layout) { layout_ = layout; }

private:
    struct Pad {
        PadPresser keys;
        bool seen = false;
    };
    InputSink& input_;
    PadLayout layout_ = PadLayout::Menus;
    std::map<long, Pad> pads_;  // by the browser's index
};

}  // namespace gw
