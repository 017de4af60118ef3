// The frame loop: owns the window and the engine's run, drives the phases,
// and closes and reopens both for the Keep Key in full screen, a web link in
// full screen, focus lost in full screen and the display-mode switch.
#pragma once

#include <functional>

#include "app/window_params.h"
#include "scene/game_context.h"

namespace gw {

inline constexpr int kKeepKeyHotKey = 200;
inline constexpr int kAltTabHotKey = 100;
inline constexpr int kAltF4HotKey = 101;

inline constexpr const char* kFatalCaption = "Fatal error";
inline constexpr const char* kKeepKeyFailedText = "Unable to register Keep Key. Program terminate";
inline constexpr const char* kGetMessageFailedText =
    "Critical error on GetMessage function. Try to reset program? If No, then saved data will be losed!";

// Points where the headless runner and tests step in; the game needs none.
struct FrameLoopHooks {
    std::function<void()> beforeRunPhase;
    std::function<void()> afterRenderPhase;
};

class FrameLoop {
public:
    FrameLoop(GameContext& game, TWindowParams& params, FrameLoopHooks hooks = {});
    // Returns when the game is to end; false when no window could be made.
    bool Run();

    // The Keep Key combination of the settings, as wanted and as held now.
    static unsigned WantedModifiers(const TSettings& settings);
    static unsigned HeldModifiers(const Engine& engine);
    // The Keep Key pressed in this run phase with exactly its modifiers.
    static bool KeepKeyPressed(const TSettings& settings, const Engine& engine);

private:
    enum class WaitResult { Resume, Retry, End };
    WindowId CreateWindow();
    WaitResult HiddenWait(WindowId window);
    bool OpenEngine(WindowId window);
    void PhaseLoop();
    bool FullScreenToggle();
    // capturing: the frame began waiting for a new Keep Key, so a key it took
    // is that new key, not a press of it.
    void KeepKeyCheck(bool capturing);
    void WindowProcedure(const WindowMessage& message);

    GameContext& game_;
    TWindowParams& params_;
    FrameLoopHooks hooks_;
    bool restoreEndsWait_ = false;
    // Cleared when activation ends a minimised hidden wait: from then until
    // the engine opens again, the window procedure handles nothing.
    bool messagesEnabled_ = true;
    bool fullScreenKey_ = false;  // Alt+Enter as the desktop reported it
};

}  // namespace gw
