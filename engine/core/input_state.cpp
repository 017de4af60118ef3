/*
 * Window events set the held state at once and latch new presses, while Sample turns the latches
 * into clicks that last until the next Sample. A key pressed and released between two samples
 * therefore still clicks once.
 */
#include "engine/core/input_state.h"

#include <algorithm>

#include "platform/keyboard_key.h"

namespace gw {

void InputState::KeyDown(int scanCode) {
    if (!Valid(scanCode)) return;
    if (!down_[scanCode]) {  // auto-repeat is not a new press
        pressed_[scanCode] = true;
        pressedShifted_[scanCode] = down_[kKeyLeftShift] || down_[kKeyRightShift];
    }
    down_[scanCode] = true;
}

void InputState::KeyUp(int scanCode) {
    if (Valid(scanCode)) down_[scanCode] = false;
}

void InputState::MouseMove(float x01, float y01) {
    mouseX_ = std::clamp(x01, 0.0f, 1.0f);
    mouseY_ = std::clamp(y01, 0.0f, 1.0f);
}

void InputState::MouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    if (down && !mouseDown_[button]) mousePressed_[button] = true;
    mouseDown_[button] = down;
}

// Latched presses are left alone, so a key pressed before the release still clicks at the next
// Sample.
void InputState::ReleaseAll() {
    down_.fill(false);
    mouseDown_.fill(false);
}

void InputState::Sample() {
    // The observer has to be told first, because the steps below empty the latches it records.
    if (observer_) {
        InputSnapshot now;
        Capture(now);
        observer_->Sampled(now);
    }
    click_ = pressed_;
    pressed_.fill(false);
    clickShifted_ = pressedShifted_;
    pressedShifted_.fill(false);
    mouseClick_ = mousePressed_;
    mousePressed_.fill(false);
}

}  // namespace gw
