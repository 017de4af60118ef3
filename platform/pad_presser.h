// One gamepad's controls turned into keys: a control pressed presses the
// key the layout on screen gives it, and keeps that key until it is let go,
// whatever the layout does meanwhile.
#pragma once

#include <array>
#include <cstddef>

#include "platform/pad_keys.h"
#include "platform/window_system.h"

namespace gw {

class PadPresser {
public:
    explicit PadPresser(InputSink& input) : input_(&input) {}

    void Set(PadControl control, bool down, PadLayout layout);
    // The left stick along one axis (-32767..32767): past the dead zone it
    // presses the control of its side.
    void Stick(PadControl negative, PadControl positive, int value, PadLayout layout);
    // The pad went away: every key it holds comes up.
    void ReleaseAll();

private:
    static constexpr std::size_t kControls = static_cast<std::size_t>(PadControl::Count);
    InputSink* input_;
    std::array<bool, kControls> engaged_{};
    std::array<KeyboardKey, kControls> key_{};  // what each engaged control pressed
};

}  // namespace gw
