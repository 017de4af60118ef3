// The desktop through SDL2: windows, events turned into window messages,
// keyboard, gamepads and mouse fed to the engine's input, hot keys through X11.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/message_queue.h"
#include "platform/window_system.h"

union SDL_Event;
struct SDL_Surface;

namespace gw {

class SdlGamepads;
class X11HotKeys;

class SdlWindowSystem final : public WindowSystem {
public:
    // input receives the keyboard and mouse for the whole run.
    explicit SdlWindowSystem(InputSink& input);
    ~SdlWindowSystem() override;

    // The picture every window shows as its icon; a missing file is no icon.
    void SetWindowIcon(const std::filesystem::path& png);

    WindowId CreateGameWindow(const WindowDesc& desc) override;
    void DestroyGameWindow(WindowId window) override;
    void ShowGameWindow(WindowId window, ShowMode mode) override;
    void SetFullScreen(WindowId window, bool fullScreen) override;
    void SendMinimize(WindowId window) override;
    void SetProcedure(Procedure procedure) override { procedure_ = std::move(procedure); }
    bool PeekMessage(WindowMessage& message) override;
    int GetMessage(WindowMessage& message) override;
    void DispatchMessage(const WindowMessage& message) override;
    void PostQuitMessage() override { messages_.PostQuit(); }
    bool RegisterHotKey(WindowId window, int id, unsigned modifiers, int virtualKey) override;
    void UnregisterHotKey(WindowId window, int id) override;
    bool HasGlobalHotKeys() override { return hotKeys_ != nullptr; }
    MessageBoxResult ShowMessageBox(WindowId owner, const std::string& caption, const std::string& text,
                                    MessageBoxButtons buttons, MessageBoxIcon icon) override;
    ScreenSize PrimaryScreen() override;
    int CaptionHeight() override { return 0; }  // SDL places the client area itself
    bool CursorPosition(int& x, int& y) override;
    bool WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) override;
    void ShowSystemCursor(bool show) override;
    void SetPadLayout(PadLayout layout) override;

private:
    void Pump();
    void Translate(const SDL_Event& event);

    InputSink& input_;
    Procedure procedure_;
    MessageQueue messages_;
    bool videoReady_ = false;
    std::unique_ptr<X11HotKeys> hotKeys_;
    std::unique_ptr<SdlGamepads> gamepads_;
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    std::unique_ptr<SDL_Surface, FreeSurface> icon_;
};

}  // namespace gw
