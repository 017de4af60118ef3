// The desktop as a recorded or a replayed game sees it. Recording, the
// window messages that change play are told to the run as they are
// dispatched, and the pointer is latched once a frame: the game reads what
// the run keeps, even when the cursor moves within the frame. Replaying, the
// game reads the pointer the run recorded, and the desktop's own messages
// that would change play are left out: the run's come instead (closing the
// window still ends the program).
#pragma once

#include "platform/window_system.h"
#include "scene/run_capture.h"

namespace gw {

class RunWindowSystem final : public WindowSystem {
public:
    explicit RunWindowSystem(WindowSystem& desktop) : desktop_(desktop) {}

    void Record(RunCapture* capture) { capture_ = capture; }
    void Replay(const PointerState* pointer) { replay_ = served_ = pointer; }
    // From here to the next latch the game reads `pointer`; unlatched it
    // reads the desktop again (or the run, replaying).
    void Latch(const PointerState& pointer) {
        latched_ = pointer;
        served_ = &latched_;
    }
    void Unlatch() { served_ = replay_; }

    WindowId CreateGameWindow(const WindowDesc& desc) override { return desktop_.CreateGameWindow(desc); }
    void DestroyGameWindow(WindowId window) override { desktop_.DestroyGameWindow(window); }
    void ShowGameWindow(WindowId window, ShowMode mode) override { desktop_.ShowGameWindow(window, mode); }
    void SetFullScreen(WindowId window, bool fullScreen) override {
        desktop_.SetFullScreen(window, fullScreen);
    }
    void SendMinimize(WindowId window) override { desktop_.SendMinimize(window); }
    void SetProcedure(Procedure procedure) override { desktop_.SetProcedure(std::move(procedure)); }
    bool PeekMessage(WindowMessage& message) override;
    int GetMessage(WindowMessage& message) override;
    void DispatchMessage(const WindowMessage& message) override;
    void PostQuitMessage() override { desktop_.PostQuitMessage(); }
    bool RegisterHotKey(WindowId window, int id, unsigned modifiers, int virtualKey) override {
        return desktop_.RegisterHotKey(window, id, modifiers, virtualKey);
    }
    void UnregisterHotKey(WindowId window, int id) override { desktop_.UnregisterHotKey(window, id); }
    bool HasGlobalHotKeys() override { return desktop_.HasGlobalHotKeys(); }
    MessageBoxResult ShowMessageBox(WindowId owner, const std::string& caption, const std::string& text,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override {
        return desktop_.ShowMessageBox(owner, caption, text, buttons, icon);
    }
    ScreenSize PrimaryScreen() override { return desktop_.PrimaryScreen(); }
    int CaptionHeight() override { return served_ ? served_->caption : desktop_.CaptionHeight(); }
    bool CursorPosition(int& x, int& y) override;
    bool WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) override;
    void ShowSystemCursor(bool show) override { desktop_.ShowSystemCursor(show); }
    void SetPadLayout(PadLayout layout) override { desktop_.SetPadLayout(layout); }

private:
    WindowSystem& desktop_;
    RunCapture* capture_ = nullptr;
    const PointerState* replay_ = nullptr;
    const PointerState* served_ = nullptr;
    PointerState latched_;
};

}  // namespace gw
