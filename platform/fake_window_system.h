// A desktop for tests and the headless runner: windows are numbers, the
// queue holds what a test puts there, and every request is recorded.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace gw {

class FakeWindowSystem final : public WindowSystem {
public:
    WindowId CreateGameWindow(const WindowDesc& desc) override;
    void DestroyGameWindow(WindowId window) override;
    void ShowGameWindow(WindowId window, ShowMode mode) override;
    void SetFullScreen(WindowId window, bool fullScreen) override {
        if (Window* w = Find(window)) w->desc.fullScreen = fullScreen;
    }
    void SendMinimize(WindowId window) override;
    void SetProcedure(Procedure procedure) override { procedure_ = std::move(procedure); }
    bool PeekMessage(WindowMessage& message) override;
    int GetMessage(WindowMessage& message) override;
    void DispatchMessage(const WindowMessage& message) override {
        if (message.kind != MessageKind::Quit && procedure_) procedure_(message);
    }
    void PostQuitMessage() override { quitPosted = true; }
    bool RegisterHotKey(WindowId window, int id, unsigned modifiers, int virtualKey) override;
    void UnregisterHotKey(WindowId window, int id) override;
    bool HasGlobalHotKeys() override { return globalHotKeys; }
    MessageBoxResult ShowMessageBox(WindowId owner, const std::string& caption, const std::string& text,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override;
    ScreenSize PrimaryScreen() override { return screen; }
    int CaptionHeight() override { return captionHeight; }
    bool CursorPosition(int& x, int& y) override;
    bool WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) override;
    void ShowSystemCursor(bool show) override { systemCursorShown = show; }
    void SetPadLayout(PadLayout layout) override { padLayout = layout; }

    // Set up by the test.
    ScreenSize screen{1024, 768};
    int captionHeight = 0;
    bool globalHotKeys = true;
    bool hotKeyRegistrationWorks = true;
    bool windowsWork = true;
    std::deque<WindowMessage> queue;     // what PeekMessage and GetMessage deliver
    std::deque<int> getMessageFailures;  // GetMessage results to return first (< 0 fails)
    std::deque<MessageBoxResult> answers;
    int cursorX = 0, cursorY = 0;

    // Recorded.
    struct Window {
        WindowId id;
        WindowDesc desc;
        bool alive = true, visible = false, minimized = false;
    };
    struct HotKey {
        WindowId window;
        int id;
        unsigned modifiers;
        int virtualKey;
    };
    struct Box {
        std::string caption, text;
        MessageBoxButtons buttons;
    };
    std::vector<Window> windows;
    std::vector<HotKey> hotKeys;  // registered now
    std::vector<HotKey> hotKeyHistory;
    std::vector<Box> boxes;
    std::vector<std::string> log;  // "create 1", "hide 1", "minimize 1", ...
    bool quitPosted = false;
    bool systemCursorShown = true;
    PadLayout padLayout = PadLayout::Menus;
    // Called when GetMessage would block with nothing queued: lets a test
    // act as the user during the hidden wait. Without it GetMessage fails.
    std::function<void(FakeWindowSystem&)> onIdleWait;

    Window* Find(WindowId id);

private:
    Procedure procedure_;
};

}  // namespace gw
