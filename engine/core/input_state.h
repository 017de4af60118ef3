// Keyboard and mouse as the game reads them: keys by DirectInput scan code,
// "held now" and "pressed once", sampled once per run phase.
#pragma once

#include <array>
#include <cstdint>

#include "platform/window_system.h"

namespace gw {

// Everything a run phase will sample, taken just before it samples: what a
// recorded run keeps and puts back.
struct InputSnapshot {
    std::array<bool, 256> down{}, pressed{};
    std::array<bool, 3> mouseDown{}, mousePressed{};
    float mouseX = 0.5f, mouseY = 0.5f;
};

// Told what every run phase samples, just before it samples.
class InputSampleObserver {
public:
    virtual ~InputSampleObserver() = default;
    virtual void Sampled(const InputSnapshot& input) = 0;
};

class InputState final : public InputSink {
public:
    // Fed by the window system (or a test) as events arrive.
    void KeyDown(int scanCode) override;
    void KeyUp(int scanCode) override;
    void MouseMove(float x01, float y01) override;
    void MouseButton(int button, bool down) override;
    void ReleaseAll() override;

    // Called at the start of every run phase: presses since the last sample
    // become this frame's clicks.
    void Sample();
    void SetSampleObserver(InputSampleObserver* observer) { observer_ = observer; }

    bool Down(int scanCode) const { return Valid(scanCode) && down_[scanCode]; }
    bool Click(int scanCode) const { return Valid(scanCode) && click_[scanCode]; }
    // A click made while Shift was down. A typist's Shift often comes up
    // before the frame samples the letter, so its case is taken at the press.
    bool ClickShifted(int scanCode) const { return Valid(scanCode) && clickShifted_[scanCode]; }
    bool MouseClick(int button) const { return button >= 0 && button < 3 && mouseClick_[button]; }
    float MouseX() const { return mouseX_; }
    float MouseY() const { return mouseY_; }
    void SetMouse(float x01, float y01) { MouseMove(x01, y01); }

    void Capture(InputSnapshot& out) const {
        out.down = down_;
        out.pressed = pressed_;
        out.mouseDown = mouseDown_;
        out.mousePressed = mousePressed_;
        out.mouseX = mouseX_;
        out.mouseY = mouseY_;
    }
    // Typing never happens in a run, so a restored frame has no shifted clicks.
    void Restore(const InputSnapshot& in) {
        pressedShifted_.fill(false);
        down_ = in.down;
        pressed_ = in.pressed;
        mouseDown_ = in.mouseDown;
        mousePressed_ = in.mousePressed;
        mouseX_ = in.mouseX;
        mouseY_ = in.mouseY;
    }

private:
    static bool Valid(int code) { return code >= 0 && code < 256; }
    std::array<bool, 256> down_{}, pressed_{}, click_{};
    std::array<bool, 256> pressedShifted_{}, clickShifted_{};
    std::array<bool, 3> mouseDown_{}, mousePressed_{}, mouseClick_{};
    float mouseX_ = 0.5f, mouseY_ = 0.5f;
    InputSampleObserver* observer_ = nullptr;
};

}  // namespace gw
