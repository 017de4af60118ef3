// The desktop as the frame loop sees it: windows, a message queue with a
// window procedure, global hot keys, message boxes and screen metrics.
// The SDL implementation lives in platform/sdl; tests use a scripted double.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gw {

enum class MessageKind {
    Close,          // the user closes the window
    ActivateApp,    // param 1: the application gains focus, 0: loses it
    Activate,       // the window is activated or restored
    Paint,          // the window needs drawing
    HotKey,         // param: the hot key id
    PadRemoved,     // a gamepad was unplugged
    FullScreenKey,  // Alt+Enter, seen with the modifiers of its own key event
    Quit,           // the queue's quit message
};

struct WindowMessage {
    MessageKind kind = MessageKind::Paint;
    int param = 0;
};

struct WindowDesc {
    int left = 0, top = 0, width = 800, height = 600;  // the client area
    std::string title;
    bool fullScreen = false;
};

enum class ShowMode { Hide, Normal, Minimize };

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { Error, Warning, Information };
enum class MessageBoxResult { Ok, Yes, No, Failed };

struct ScreenSize {
    int width = 0, height = 0;
};

// What a gamepad's buttons stand for: the menus' keys or the level's.
enum class PadLayout { Menus, Play };

// Keys of the Windows modifier set used by hot keys.
inline constexpr unsigned kModAlt = 1, kModCtrl = 2, kModShift = 4;

using WindowId = std::int32_t;  // 0 is no window

// Where the keyboard and gamepads (DirectInput scan codes) and the mouse
// (0..1 across the game's picture) go as events arrive.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void KeyDown(int scanCode) = 0;
    virtual void KeyUp(int scanCode) = 0;
    virtual void MouseMove(float x01, float y01) = 0;
    virtual void MouseButton(int button, bool down) = 0;
    virtual void ReleaseAll() = 0;  // focus lost: no key stays held
};

class WindowSystem {
public:
    using Procedure = std::function<void(const WindowMessage&)>;
    virtual ~WindowSystem() = default;

    virtual WindowId CreateGameWindow(const WindowDesc& desc) = 0;  // created hidden
    virtual void DestroyGameWindow(WindowId window) = 0;
    virtual void ShowGameWindow(WindowId window, ShowMode mode) = 0;
    // Full screen is the desktop's own, with the game's picture letterboxed.
    virtual void SetFullScreen(WindowId window, bool fullScreen) = 0;
    // The system command "minimise": the procedure may run inside this call.
    virtual void SendMinimize(WindowId window) = 0;

    virtual void SetProcedure(Procedure procedure) = 0;
    // Takes the next message without waiting; false when there is none.
    virtual bool PeekMessage(WindowMessage& message) = 0;
    // Waits for the next message: > 0 a message, 0 the quit message, < 0 failure.
    virtual int GetMessage(WindowMessage& message) = 0;
    virtual void DispatchMessage(const WindowMessage& message) = 0;
    virtual void PostQuitMessage() = 0;

    // A system-wide key combination that reaches the window as a HotKey
    // message; false when the desktop refuses it.
    virtual bool RegisterHotKey(WindowId window, int id, unsigned modifiers, int virtualKey) = 0;
    virtual void UnregisterHotKey(WindowId window, int id) = 0;
    // True when hot keys work while the window is hidden; where they do not,
    // the hidden window is minimised so the user can restore it instead.
    virtual bool HasGlobalHotKeys() = 0;

    virtual MessageBoxResult ShowMessageBox(WindowId owner, const std::string& caption,
                                            const std::string& text, MessageBoxButtons buttons,
                                            MessageBoxIcon icon) = 0;

    virtual ScreenSize PrimaryScreen() = 0;
    virtual int CaptionHeight() = 0;  // 0 where the desktop has no such metric

    // The pointer in screen pixels and the rectangle the game's picture fills
    // on the screen (its caption, if any, above it), for the windowed game's
    // own cursor; false when unknown.
    virtual bool CursorPosition(int& x, int& y) = 0;
    virtual bool WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) = 0;
    virtual void ShowSystemCursor(bool show) = 0;

    // Which keys the gamepads' buttons press from now on.
    virtual void SetPadLayout(PadLayout layout) = 0;
};

}  // namespace gw
