/*
 * Polls the browser's pads and passes their state to one PadPresser per pad, kept in pads_ between
 * reads. Each read is a mark and sweep: the seen marks are cleared, set again on the pads found,
 * and entries left unmarked are released and erased. A failed sample returns before the marks are
 * touched, so pads_ stays as it was.
 */
#include "platform/web/web_gamepads.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

namespace gw {

namespace {

// The standard mapping's buttons the game uses.
struct Button {
    int index;
    PadControl control;
};
constexpr Button kButtons[] = {
    {0, PadControl::A},          {1, PadControl::B},         {2, PadControl::X},
    {3, PadControl::Y},          {8, PadControl::Back},      {9, PadControl::Start},
    {12, PadControl::DpadUp},    {13, PadControl::DpadDown}, {14, PadControl::DpadLeft},
    {15, PadControl::DpadRight},
};

// Clamped before scaling: 1.2 gives 32767 and -1.0 gives -32767, so both ends are symmetric.
int StickValue(double axis) {
    return static_cast<int>(std::lround(std::fmax(-1.0, std::fmin(1.0, axis)) * 32767));
}

}  // namespace

bool WebGamepads::Read() {
    // A browser without the Gamepad API has no pads.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
    for (auto& [index, pad] : pads_) pad.seen = false;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected)
            continue;
        // Other mappings number their buttons as their maker chose.
        if (std::strcmp(state.mapping, "standard") != 0) continue;
        auto it = pads_.find(state.index);
        if (it == pads_.end()) it = pads_.emplace(state.index, Pad{PadPresser(input_)}).first;
        Pad& pad = it->second;
        pad.seen = true;
        for (const Button& b : kButtons)
            pad.keys.Set(b.control, b.index < state.numButtons && state.digitalButton[b.index], layout_);
        if (state.numAxes >= 2) {
            pad.keys.Stick(PadControl::StickLeft, PadControl::StickRight, StickValue(state.axis[0]), layout_);
            pad.keys.Stick(PadControl::StickUp, PadControl::StickDown, StickValue(state.axis[1]), layout_);
        }
    }
    bool removed = false;
    for (auto it = pads_.begin(); it != pads_.end();) {
        // A pad that is still listed but lost its connection or its standard mapping is unmarked
        // too, and leaves here.
        if (it->second.seen) {
            ++it;
            continue;
        }
        // Must come before erase, which destroys the presser.
        it->second.keys.ReleaseAll();
        it = pads_.erase(it);
        removed = true;
    }
    return removed;
}

}  // namespace gw
