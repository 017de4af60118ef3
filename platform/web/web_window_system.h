// The page as the game's desktop: one canvas is the window, the browser's
// keyboard, mouse, gamepad and focus events become window messages and
// input, and the page's full screen stands for the desktop's.
#pragma once

#include <vector>

#include "platform/message_queue.h"
#include "platform/web/web_gamepads.h"
#include "platform/window_system.h"

namespace gw {

class WebWindowSystem final : public WindowSystem {
public:
    // input receives the keyboard and mouse for the whole run; canvas is a
    // CSS selector of the page's canvas.
    WebWindowSystem(InputSink& input, const char* canvas);
    ~WebWindowSystem() override;
    WebWindowSystem(const WebWindowSystem&) = delete;
    WebWindowSystem& operator=(const WebWindowSystem&) = delete;
    // A watched run stays in its page: its full-screen switches are not followed.
    void StayInThePage() { inPage_ = true; }

    WindowId CreateGameWindow(const WindowDesc& desc) override;
    void DestroyGameWindow(WindowId) override {}
    void ShowGameWindow(WindowId, ShowMode) override {}
    void SetFullScreen(WindowId window, bool fullScreen) override;
    void SendMinimize(WindowId window) override;
    void SetProcedure(Procedure procedure) override { procedure_ = std::move(procedure); }
    bool PeekMessage(WindowMessage& message) override;
    int GetMessage(WindowMessage& message) override;
    void DispatchMessage(const WindowMessage& message) override;
    void PostQuitMessage() override { messages_.PostQuit(); }
    // A page sees no key pressed outside it.
    bool RegisterHotKey(WindowId, int, unsigned, int) override { return false; }
    void UnregisterHotKey(WindowId, int) override {}
    bool HasGlobalHotKeys() override { return false; }
    MessageBoxResult ShowMessageBox(WindowId owner, const std::string& caption, const std::string& text,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override;
    ScreenSize PrimaryScreen() override;
    int CaptionHeight() override { return 0; }
    bool CursorPosition(int& x, int& y) override;
    bool WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) override;
    void ShowSystemCursor(bool show) override;
    void SetPadLayout(PadLayout layout) override { pads_.SetLayout(layout); }

    // For the browser's event callbacks.
    void Key(const char* code, bool down, bool alt, bool repeat);
    void Pointer(double cssX, double cssY, int button, int change);  // change: 0 move, 1 down, -1 up
    void PointerLeft();
    void Focus(bool gained);

private:
    // What the browser delivered, in its order, until the frame loop takes messages.
    struct PageEvent {
        enum Kind { KeyDown, KeyUp, Move, ButtonDown, ButtonUp, Left, FocusLost, Message } kind;
        int code = 0;         // the key, or the button
        double x = 0, y = 0;  // the pointer in CSS pixels of the canvas
        WindowMessage message{};
    };
    void Pump();

    InputSink& input_;
    const char* canvas_;
    Procedure procedure_;
    std::vector<PageEvent> arrived_;
    MessageQueue messages_;
    WebGamepads pads_;
    bool inPage_ = false;
    bool focused_ = true;
    bool pointerInside_ = false;
    double pointerX_ = 0, pointerY_ = 0;  // in CSS pixels of the canvas
};

}  // namespace gw
