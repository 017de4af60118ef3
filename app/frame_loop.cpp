/*
 * Runs the game as a series of rounds, each with its own window and engine opening. Run makes the
 * window, waits hidden if the last round asked for it, opens the engine and hands over to
 * PhaseLoop, which draws and plays until something stops it. The reason for stopping travels in
 * the shared loop request: None ends the program, anything else brings another round. Window
 * messages reach WindowProcedure from both the hidden wait and the phase loop, so it steers them
 * through flags, requests and posted quit messages.
 */
#include "app/frame_loop.h"

#include <utility>

#include "app/desktop_habits.h"
#include "app/scan_codes.h"
#include "menus/modifier_keys.h"
#include "platform/keyboard_key.h"

namespace gw {

FrameLoop::FrameLoop(GameContext& game, TWindowParams& params, FrameLoopHooks hooks)
    : game_(game), params_(params), hooks_(std::move(hooks)) {}

unsigned FrameLoop::WantedModifiers(const TSettings& s) {
    // The bits match those of HeldModifiers, so the two can be compared directly and the result
    // passed on to RegisterHotKey.
    return (s.KeepKeyAlt ? kModAlt : 0u) | (s.KeepKeyCtrl ? kModCtrl : 0u) |
           (s.KeepKeyShift ? kModShift : 0u);
}

unsigned FrameLoop::HeldModifiers(const Engine& e) {
    return (AltHeld(e) ? kModAlt : 0u) | (CtrlHeld(e) ? kModCtrl : 0u) | (ShiftHeld(e) ? kModShift : 0u);
}

bool FrameLoop::KeepKeyPressed(const TSettings& s, const Engine& e) {
    // Equality, not a subset test: with only Alt wanted, holding Alt and Shift together does not
    // count.
    return e.iKeyClick(s.KeepKeyCode) && WantedModifiers(s) == HeldModifiers(e);
}

WindowId FrameLoop::CreateWindow() {
    WindowDesc desc;
    desc.left = params_.left;
    desc.top = params_.top;
    desc.width = params_.right - params_.left;
    // The parameters' rectangle includes the caption: top 0, bottom 630 and a caption of 30 give a
    // height of 600.
    desc.height = params_.bottom - params_.top - game_.windows.CaptionHeight();
    desc.title = params_.title;
    desc.fullScreen = params_.fullScreen != 0;
    WindowId window = game_.windows.CreateGameWindow(desc);
    game_.Loop.Window = window;
    return window;
}

bool FrameLoop::Run() {
    WindowSystem& ws = game_.windows;
    ws.SetProcedure([this](const WindowMessage& m) { WindowProcedure(m); });
    game_.Loop.Request = LoopRequest::None;
    for (;;) {
        WindowId window = CreateWindow();
        if (!window) return false;
        // The settings may have changed during the last round, so the key is copied afresh before
        // the engine's settings are built from params_.
        params_.keepKey = game_.Data.Settings.KeepKeyCode;
        if (game_.Loop.Request == LoopRequest::DisplayModeSwitch) {
            game_.Loop.Request = LoopRequest::None;
            params_.fullScreen = FullScreenFlag(game_.Data.Settings);
            game_.OptionsModeChanged = false;  // the options screen's change is made
        } else if (game_.Loop.Request != LoopRequest::None) {
            // The request is cleared inside the wait, so a Retry makes a new window and then opens
            // the engine without waiting again.
            WaitResult r = HiddenWait(window);
            if (r == WaitResult::End) return true;
            if (r == WaitResult::Retry) continue;
        }
        OpenEngine(window);
        if (game_.engine.IsOpen()) PhaseLoop();
        // Matches the registration in OpenEngine, which happens only in full screen. It must come
        // before the close, while the engine can still tell its display mode.
        if (game_.engine.IsOpen() && game_.engine.iDisplayMode() > 0) {
            ws.UnregisterHotKey(window, kAltTabHotKey);
            ws.UnregisterHotKey(window, kAltF4HotKey);
        }
        game_.engine.i3ImpactClose();
        ws.DestroyGameWindow(window);
        game_.Loop.Window = 0;
        // A failed engine opening also arrives here with no request pending, so it ends the
        // program instead of looping.
        if (game_.Loop.Request == LoopRequest::None) return true;
    }
}

FrameLoop::WaitResult FrameLoop::HiddenWait(WindowId window) {
    WindowSystem& ws = game_.windows;
    const TSettings& s = game_.Data.Settings;
    // Without a global hot key the user brings the game back by restoring
    // its window, so it must stay reachable on the task bar.
    const bool hotKeys = ws.HasGlobalHotKeys();
    // Must be read before the request is cleared below; WindowProcedure uses it to recognise a
    // restored window as the end of the wait.
    restoreEndsWait_ = game_.Loop.Request == LoopRequest::MinimisedWait || !hotKeys;
    ws.ShowGameWindow(window, ShowMode::Hide);
    if (restoreEndsWait_) ws.ShowGameWindow(window, ShowMode::Minimize);
    if (hotKeys) {
        // The setting holds a scan code, while the desktop's hot keys are registered by virtual
        // key.
        const int vk = ScanCodeToVirtualKey()[s.KeepKeyCode];
        if (!ws.RegisterHotKey(window, kKeepKeyHotKey, WantedModifiers(s), vk)) {
            ws.ShowMessageBox(window, kFatalCaption, kKeepKeyFailedText, MessageBoxButtons::Ok,
                              MessageBoxIcon::Error);
            ws.DestroyGameWindow(window);
            game_.Loop.Window = 0;
            return WaitResult::End;
        }
    }
    WindowMessage message;
    // GetMessage gives a positive number for a message, 0 for quit and a negative one for failure;
    // the failure is handled only after the window's state and the hot key are restored.
    int got = 0;
    while ((got = ws.GetMessage(message)) > 0 && messagesEnabled_) ws.DispatchMessage(message);
    if (restoreEndsWait_) ws.ShowGameWindow(window, ShowMode::Normal);
    restoreEndsWait_ = false;
    game_.Loop.Request = LoopRequest::None;
    if (hotKeys) ws.UnregisterHotKey(window, kKeepKeyHotKey);
    if (got < 0) {
        // The window goes before the question is asked, so the box has no owner, and Retry starts
        // from a new window.
        ws.DestroyGameWindow(window);
        game_.Loop.Window = 0;
        MessageBoxResult answer = ws.ShowMessageBox(0, kFatalCaption, kGetMessageFailedText,
                                                    MessageBoxButtons::YesNo, MessageBoxIcon::Warning);
        return answer == MessageBoxResult::Yes ? WaitResult::Retry : WaitResult::End;
    }
    return WaitResult::Resume;
}

bool FrameLoop::OpenEngine(WindowId window) {
    Engine& e = game_.engine;
    // An error left from the last round would otherwise break out of PhaseLoop after its first run
    // phase.
    e.i3ImpactErrorFlagSet(0);
    // Ending a minimised wait switched the window procedure off; from here it must hear messages
    // again.
    messagesEnabled_ = true;
    fullScreenKey_ = false;
    if (!e.i3ImpactOpen(window, 0)) return false;
    if (!e.i3ImpactSettings(MakeEngineSettings(params_).Words())) {
        // Run does not look at this function's result but asks whether the engine is open, so a
        // half-made opening must be closed here.
        e.i3ImpactClose();
        return false;
    }
    // In a display-mode switch the window was created before params_ took the new mode, so it is
    // now matched to the mode the engine reports.
    game_.windows.SetFullScreen(window, e.iDisplayMode() > 0);
    game_.windows.ShowGameWindow(window, ShowMode::Normal);
    if (e.iDisplayMode() > 0) {
        const auto& vk = ScanCodeToVirtualKey();
        game_.windows.RegisterHotKey(window, kAltTabHotKey, kModAlt, vk[kKeyTab]);
        game_.windows.RegisterHotKey(window, kAltF4HotKey, kModAlt, vk[kKeyF4]);
    }
    return true;
}

void FrameLoop::PhaseLoop() {
    Engine& e = game_.engine;
    WindowSystem& ws = game_.windows;
    WindowMessage message;
    while (e.i3ImpactIsRendering()) {
        // Waiting messages go before the next frame. After each one the loop condition is tested
        // again, since Close clears the rendering flag.
        if (ws.PeekMessage(message)) {
            ws.DispatchMessage(message);
            continue;
        }
        if (!e.i3ImpactIsActive() || !e.i3ImpactIsReady()) continue;
        e.i3ImpactMain();
        if (!e.i3ImpactIsExecuting()) continue;
        // The scene is built inside the loop, once the engine reports that it is initializing, and
        // an error there stops the round before any run phase.
        if (e.i3ImpactIsInitializing()) {
            SceneConstruction(game_);
            e.i3ImpactInitEnd();
            if (e.i3ImpactErrorFlag()) break;
        }
        if (!e.i3ImpactIsRendering()) break;
        if (!e.i3ImpactIsSkippingRunPhase()) {
            if (hooks_.beforeRunPhase) hooks_.beforeRunPhase();
            e.i3ImpactRunBegin();
            if (!FullScreenToggle()) {
                // Taken before the dispatch, which may accept the new key and leave the capture
                // state; read afterwards, the same key press would also minimise the game.
                const bool capturing = game_.GameState == gsBossKeyCapture;
                FrameDispatch(game_);
                KeepKeyCheck(capturing);
            }
            // Set after the dispatch, so a screen change made in this run phase already decides
            // the buttons for the next one.
            ws.SetPadLayout(PadLayoutFor(game_.GameState));
            if (game_.Loop.Request != LoopRequest::None || e.i3ImpactErrorFlag()) break;
        }
        if (!e.i3ImpactIsSkippingRenderPhase()) {
            e.i3ImpactRender();
            if (hooks_.afterRenderPhase) hooks_.afterRenderPhase();
        }
    }
}

// The switch ends this run at once, so the keys that asked for it never
// reach the screens as well (Enter would choose a menu entry). The Keep Key's
// own combination wins, and a Keep Key being chosen takes any key.
bool FrameLoop::FullScreenToggle() {
    Engine& e = game_.engine;
    // The desktop's report is used up even when the switch is refused below, so it cannot fire
    // later on another screen.
    const bool asked = std::exchange(fullScreenKey_, false) || FullScreenKeyPressed(e);
    if (!asked || game_.GameState == gsBossKeyCapture) return false;
    if (KeepKeyPressed(game_.Data.Settings, e)) return false;
    ToggleDisplayMode(game_);
    return true;
}

void FrameLoop::KeepKeyCheck(bool capturing) {
    const TSettings& s = game_.Data.Settings;
    params_.keepKey = s.KeepKeyCode;
    Engine& e = game_.engine;
    if (capturing || !KeepKeyPressed(s, e)) return;
    // A window stays open when minimised, so play is paused here. In full screen the loss of
    // activation makes WindowProcedure ask for a hidden wait instead.
    if (s.Windowed != 0 && game_.GameState == gsPlaying) game_.SetGameState(gsPaused);
    game_.windows.SendMinimize(game_.Loop.Window);
}

void FrameLoop::WindowProcedure(const WindowMessage& m) {
    if (!messagesEnabled_) return;
    Engine& e = game_.engine;
    switch (m.kind) {
        case MessageKind::Close:
            // Clearing the flag ends PhaseLoop, and the quit message ends a GetMessage loop.
            e.i3ImpactIsRenderingSet(0);
            game_.windows.PostQuitMessage();
            break;
        case MessageKind::ActivateApp:
            // Only losing activation matters, and only while a scene is running; the changes
            // caused by opening the engine or by hiding the window must not ask for another wait.
            if (m.param != 0 || e.i3ImpactIsInitializing() || !e.i3ImpactIsRendering()) break;
            // Full screen steps aside; a window stays and only pauses play.
            if (e.iDisplayMode() > 0)
                game_.Loop.Ask(LoopRequest::HiddenWait);
            else
                PauseIfPlaying(game_);
            break;
        case MessageKind::PadRemoved:
            PauseIfPlaying(game_);
            break;
        case MessageKind::FullScreenKey:
            fullScreenKey_ = true;
            break;
        case MessageKind::Activate:
            if (game_.Loop.Request == LoopRequest::MinimisedWait || restoreEndsWait_) {
                // The quit message makes the hidden wait's GetMessage return 0; switching messages
                // off keeps the rest of the activation from being handled before the engine opens
                // again.
                game_.windows.PostQuitMessage();
                messagesEnabled_ = false;
            }
            break;
        case MessageKind::Paint:
            if (e.i3ImpactIsReady()) e.iScreenWipe(0, 0, 0);
            break;
        case MessageKind::HotKey:
            // While a new Keep Key is being chosen, a registered hot key returns to the options
            // screen. Otherwise only the Keep Key acts, ending the hidden wait; Alt+Tab and Alt+F4
            // arrive here too and do nothing.
            if (game_.GameState == gsBossKeyCapture)
                game_.SetGameState(gsOptions);
            else if (m.param == kKeepKeyHotKey)
                game_.windows.PostQuitMessage();
            break;
        case MessageKind::Quit:
            break;
    }
}

}  // namespace gw
