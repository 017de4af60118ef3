#include "platform/web/web_window_system.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

#include "platform/dom_keys.h"
#include "platform/keyboard_key.h"
#include "platform/letterbox.h"
#include "platform/log.h"
#include "platform/web/browser_turns.h"
#include "platform/web/page_calls.h"

namespace gw {

namespace {

// The browser keeps keys it has a use of its own for: reload, its developer
// tools and the address bar's Ctrl/Alt combinations. Every other key is the
// game's, so arrows and space do not scroll the page.
bool BrowserKeepsKey(std::string_view code, bool ctrl) {
    if (code == "F5" || code == "F12") return true;
    return ctrl && (code == "KeyR" || code == "KeyW" || code == "KeyT" || code == "KeyL");
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    static_cast<WebWindowSystem*>(self)->Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->altKey != 0,
                                             e->repeat != 0);
    return BrowserKeepsKey(e->code, e->ctrlKey != 0) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    const int change = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 1 : type == EMSCRIPTEN_EVENT_MOUSEUP ? -1 : 0;
    static_cast<WebWindowSystem*>(self)->Pointer(e->targetX, e->targetY, e->button, change);
    return change != 0 ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnLeave(int, const EmscriptenMouseEvent*, void* self) {
    static_cast<WebWindowSystem*>(self)->PointerLeft();
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebWindowSystem*>(self)->Focus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    if (e->hidden) static_cast<WebWindowSystem*>(self)->Focus(false);
    return EM_FALSE;
}

PictureRect CanvasPicture(const char* canvas) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size(canvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return {};
    return Letterbox(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

WebWindowSystem::WebWindowSystem(InputSink& input, const char* canvas)
    : input_(input), canvas_(canvas), pads_(input) {
    arrived_.reserve(256);  // more than a frame's events: none allocates in play
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(page, this, EM_TRUE, OnKey);
    emscripten_set_mousemove_callback(canvas_, this, EM_TRUE, OnMouse);
    emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(page, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(canvas_, this, EM_TRUE, OnLeave);
    emscripten_set_blur_callback(page, this, EM_TRUE, OnFocus);
    emscripten_set_focus_callback(page, this, EM_TRUE, OnFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

WebWindowSystem::~WebWindowSystem() {
    emscripten_html5_remove_all_event_listeners();
}

// The browser delivers events while the game waits, which may be between the
// frame loop's taking of messages and its sampling of the keys. They are
// kept until the loop takes messages, as a desktop's queue keeps them, so
// a key and the message it makes (Alt+Enter) reach the game together.
void WebWindowSystem::Key(const char* code, bool down, bool alt, bool repeat) {
    const int key = DirectInputCodeOfDomCode(code);
    if (key == kKeyNone) return;
    arrived_.push_back({down ? PageEvent::KeyDown : PageEvent::KeyUp, key});
    // Alt may be up again before the next frame samples the keys.
    if (down && alt && !repeat && (key == kKeyEnter || key == kKeyKeypadEnter))
        arrived_.push_back({PageEvent::Message, 0, 0, 0, {MessageKind::FullScreenKey, 0}});
}

void WebWindowSystem::Pointer(double cssX, double cssY, int button, int change) {
    // The browser numbers the middle button 1 and the right one 2.
    const int ours = button == 0 ? 0 : button == 2 ? 1 : 2;
    const PageEvent::Kind kind = change > 0   ? PageEvent::ButtonDown
                                 : change < 0 ? PageEvent::ButtonUp
                                              : PageEvent::Move;
    arrived_.push_back({kind, ours, cssX, cssY});
}

void WebWindowSystem::PointerLeft() {
    arrived_.push_back({PageEvent::Left});
}

void WebWindowSystem::Focus(bool gained) {
    if (gained == focused_) return;
    focused_ = gained;
    if (!gained) {
        arrived_.push_back({PageEvent::FocusLost});
        arrived_.push_back({PageEvent::Message, 0, 0, 0, {MessageKind::ActivateApp, 0}});
        return;
    }
    arrived_.push_back({PageEvent::Message, 0, 0, 0, {MessageKind::ActivateApp, 1}});
    arrived_.push_back({PageEvent::Message, 0, 0, 0, {MessageKind::Activate, 1}});
}

void WebWindowSystem::Pump() {
    for (const PageEvent& e : arrived_) {
        switch (e.kind) {
            case PageEvent::KeyDown:
                input_.KeyDown(e.code);
                break;
            case PageEvent::KeyUp:
                input_.KeyUp(e.code);
                break;
            case PageEvent::Move:
            case PageEvent::ButtonDown:
            case PageEvent::ButtonUp: {
                pointerX_ = e.x;
                pointerY_ = e.y;
                pointerInside_ = true;
                const PictureRect picture = CanvasPicture(canvas_);
                if (picture.width <= 0) break;
                input_.MouseMove(PictureFractionX(picture, static_cast<float>(e.x)),
                                 PictureFractionY(picture, static_cast<float>(e.y)));
                if (e.kind != PageEvent::Move) input_.MouseButton(e.code, e.kind == PageEvent::ButtonDown);
                break;
            }
            case PageEvent::Left:
                pointerInside_ = false;
                break;
            case PageEvent::FocusLost:
                input_.ReleaseAll();
                pointerInside_ = false;
                break;
            case PageEvent::Message:
                messages_.Push(e.message);
                break;
        }
    }
    arrived_.clear();
    if (pads_.Read()) messages_.Push({MessageKind::PadRemoved, 0});
}

WindowId WebWindowSystem::CreateGameWindow(const WindowDesc& desc) {
    SetFullScreen(1, desc.fullScreen);
    return 1;  // the page has one canvas
}

void WebWindowSystem::SetFullScreen(WindowId, bool fullScreen) {
    if (inPage_) return;
    EmscriptenFullscreenChangeEvent now{};
    const bool isFull =
        emscripten_get_fullscreen_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.isFullscreen;
    if (fullScreen == isFull) return;
    if (!fullScreen) {
        emscripten_exit_fullscreen();
        return;
    }
    // A browser goes full screen only in answer to the player's own key or
    // click: deferred to the next one when asked otherwise. The canvas keeps
    // its page style (the whole screen) and the picture is letterboxed in it
    // as in a window.
    emscripten_request_fullscreen(canvas_, EM_TRUE);
}

// A page cannot minimise itself: leaving full screen is as far as it goes.
void WebWindowSystem::SendMinimize(WindowId window) {
    SetFullScreen(window, false);
}

bool WebWindowSystem::PeekMessage(WindowMessage& message) {
    if (messages_.Empty()) Pump();
    return messages_.Take(message);
}

int WebWindowSystem::GetMessage(WindowMessage& message) {
    for (;;) {
        if (messages_.Take(message)) return message.kind == MessageKind::Quit ? 0 : 1;
        GiveBrowserATurn(50);  // the browser delivers events meanwhile
        Pump();
    }
}

void WebWindowSystem::DispatchMessage(const WindowMessage& message) {
    if (message.kind != MessageKind::Quit && procedure_) procedure_(message);
}

MessageBoxResult WebWindowSystem::ShowMessageBox(WindowId, const std::string& caption,
                                                 const std::string& text, MessageBoxButtons buttons,
                                                 MessageBoxIcon) {
    LogLine("%s: %s", caption.c_str(), text.c_str());
    const bool yesNo = buttons == MessageBoxButtons::YesNo;
    const int answer = gw_confirm(caption.c_str(), text.c_str(), yesNo ? 1 : 0);
    if (!yesNo) return MessageBoxResult::Ok;
    return answer ? MessageBoxResult::Yes : MessageBoxResult::No;
}

ScreenSize WebWindowSystem::PrimaryScreen() {
    const int w = gw_screen_width(), h = gw_screen_height();
    if (w <= 0 || h <= 0) return {800, 600};
    return {w, h};
}

// Both in the canvas's CSS pixels: the pointer's place as the last event
// over the canvas gave it, and the picture letterboxed in the canvas.
bool WebWindowSystem::CursorPosition(int& x, int& y) {
    if (!pointerInside_) return false;
    x = static_cast<int>(pointerX_);
    y = static_cast<int>(pointerY_);
    return true;
}

bool WebWindowSystem::WindowRect(WindowId, int& left, int& top, int& right, int& bottom) {
    const PictureRect picture = CanvasPicture(canvas_);
    if (picture.width <= 0) return false;
    left = picture.x;
    top = picture.y;
    right = left + picture.width;
    bottom = top + picture.height;
    return true;
}

void WebWindowSystem::ShowSystemCursor(bool show) {
    gw_set_cursor(canvas_, show ? 1 : 0);
}

}  // namespace gw
