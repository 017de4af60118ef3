/*
 * Splits what SDL reports into two paths: keys, pads and the mouse go straight to the input sink,
 * while window events become messages that wait in a queue. PeekMessage and GetMessage are what
 * drive SDL, passing its events to Translate, so input stands still when the game stops asking for
 * messages. DispatchMessage then hands a taken message to the game's procedure. Windows are known
 * to callers by SDL's number and looked up on each call, so a number whose window is gone finds
 * nothing instead of a dead pointer.
 */
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/letterbox.h"
#include "platform/log.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/x11_hot_keys.h"

namespace gw {

SdlWindowSystem::SdlWindowSystem(InputSink& input) : input_(input) {
    // Failures are reported once, by the start-up, when no window comes.
    videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoReady_) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to drivers that show nothing; a game
    // nobody can see is no window at all, unless that driver was asked for.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // With SDL_VIDEODRIVER=dummy the dummy driver is kept; if the variable is unset and SDL ended
    // up on dummy by itself, video is given up here.
    if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Cleared so that the destructor does not quit the video subsystem a second time; SDL
        // counts each start and quit.
        videoReady_ = false;
        return;
    }
    if (driver && std::strcmp(driver, "x11") == 0) hotKeys_ = X11HotKeys::Connect();
    gamepads_ = std::make_unique<SdlGamepads>(input_);
}

// The members would be destroyed only after this body, so whatever still needs SDL is let go by
// hand before the video subsystem quits.
SdlWindowSystem::~SdlWindowSystem() {
    gamepads_.reset();
    hotKeys_.reset();
    icon_.reset();
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowSystem::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

// Used by windows created afterwards, so call it first. A failed load gives null, which also drops
// the icon set before.
void SdlWindowSystem::SetWindowIcon(const std::filesystem::path& png) {
    icon_.reset(IMG_Load(png.c_str()));
}

// Gives the window's id, or 0 for failure. The window starts hidden, so ShowGameWindow has to
// follow.
WindowId SdlWindowSystem::CreateGameWindow(const WindowDesc& desc) {
    if (!videoReady_) return 0;
    // The window can be resized and maximised; the picture keeps its aspect
    // and, on a high-DPI screen, is drawn at the screen's own resolution.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Full screen is the desktop's own: the display mode is never changed.
    if (desc.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(desc.title.c_str(), desc.left, desc.top, desc.width, desc.height, flags);
    if (!w) {
        LogLine("cannot create the window: %s", SDL_GetError());
        return 0;
    }
    SDL_SetWindowMinimumSize(w, 320, 240);
    if (icon_) SDL_SetWindowIcon(w, icon_.get());
    return static_cast<WindowId>(SDL_GetWindowID(w));
}

void SdlWindowSystem::DestroyGameWindow(WindowId window) {
    if (SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(window))) SDL_DestroyWindow(w);
}

void SdlWindowSystem::ShowGameWindow(WindowId window, ShowMode mode) {
    SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(window));
    if (!w) return;
    switch (mode) {
        case ShowMode::Hide:
            SDL_HideWindow(w);
            break;
        case ShowMode::Normal:
            SDL_ShowWindow(w);
            SDL_RestoreWindow(w);
            SDL_RaiseWindow(w);
            break;
        case ShowMode::Minimize:
            SDL_ShowWindow(w);
            SDL_MinimizeWindow(w);
            break;
    }
}

void SdlWindowSystem::SetFullScreen(WindowId window, bool fullScreen) {
    if (SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(window)))
        SDL_SetWindowFullscreen(w, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindowSystem::SendMinimize(WindowId window) {
    SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(window));
    if (!w) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP holds more than one bit, and a match on either counts as full
    // screen. Read before minimising, so that the answer is the state the player left.
    const bool fullScreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_MinimizeWindow(w);
    // A full-screen game that minimises has lost the desktop at once; the
    // window procedure hears it inside this call, as the frame loop expects.
    if (fullScreen) DispatchMessage({MessageKind::ActivateApp, 0});
}

// Pads see the event first, and what they take goes no further. The rest changes the input at
// once, queues a message or does both; the switch never calls the window procedure.
void SdlWindowSystem::Translate(const SDL_Event& e) {
    if (gamepads_) {
        const SdlGamepads::Outcome outcome = gamepads_->Handle(e);
        if (outcome == SdlGamepads::Outcome::PadRemoved) messages_.Push({MessageKind::PadRemoved, 0});
        if (outcome != SdlGamepads::Outcome::NotAPadEvent) return;
    }
    switch (e.type) {
        case SDL_QUIT:
            messages_.Push({MessageKind::Close, 0});
            break;
        case SDL_WINDOWEVENT:
            // A window closed for a restart may still have events on the way.
            if (!SDL_GetWindowFromID(e.window.windowID)) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    messages_.Push({MessageKind::Close, 0});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A key let go while another window has the focus sends no event here, and
                    // would otherwise stay down.
                    input_.ReleaseAll();
                    messages_.Push({MessageKind::ActivateApp, 0});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    messages_.Push({MessageKind::ActivateApp, 1});
                    messages_.Push({MessageKind::Activate, 1});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    messages_.Push({MessageKind::Activate, 1});
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    messages_.Push({MessageKind::Paint, 0});
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Code 0 means no game key and is skipped. Auto-repeat is passed on to the input, but
            // is kept out of the full-screen switch below, so holding Alt+Enter asks once.
            if (int code = DirectInputCode(e.key.keysym.scancode)) input_.KeyDown(code);
            // Alt may be up again before the next frame samples the keys.
            if (!e.key.repeat && (e.key.keysym.mod & KMOD_ALT) &&
                (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                 e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))
                messages_.Push({MessageKind::FullScreenKey, 0});
            break;
        case SDL_KEYUP:
            if (int code = DirectInputCode(e.key.keysym.scancode)) input_.KeyUp(code);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            SDL_Window* w =
                SDL_GetWindowFromID(e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID);
            if (!w) break;
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            // Events come in window points, the unit of the window's size.
            const PictureRect picture = Letterbox(ww, wh);
            if (picture.width <= 0) break;
            const int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            const int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            // The position goes in before the button, so a click counts where it happened even if
            // no motion event came first. The fractions are of the picture, not of the window with
            // its bars.
            input_.MouseMove(PictureFractionX(picture, static_cast<float>(mx)),
                             PictureFractionY(picture, static_cast<float>(my)));
            if (e.type != SDL_MOUSEMOTION) {
                // Left is 0 and right 1; the middle button and any extra ones share 2.
                int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                input_.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        }
        default:
            break;
    }
}

// Empties SDL's queue, then asks for one hot key, which arrives on an X connection SDL does not
// watch.
void SdlWindowSystem::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
    if (hotKeys_)
        if (int id = hotKeys_->Poll()) messages_.Push({MessageKind::HotKey, id});
}

// Pumps only when nothing is waiting, so queued messages are handed out before new events are
// read. Never waits for one; false means there was none.
bool SdlWindowSystem::PeekMessage(WindowMessage& message) {
    if (messages_.Empty()) Pump();
    return messages_.Take(message);
}

int SdlWindowSystem::GetMessage(WindowMessage& message) {
    // No window event could ever arrive without video, so this fails instead of waiting for good.
    // A loop must test for it, since -1 is as true as 1.
    if (!videoReady_) return -1;
    for (;;) {
        if (messages_.Take(message)) return message.kind == MessageKind::Quit ? 0 : 1;
        SDL_Event e;
        // Sleeps at most 50 ms at a time: a hot key does not wake SDL's wait, so Pump has to look
        // for it at intervals.
        if (SDL_WaitEventTimeout(&e, 50)) Translate(e);
        Pump();
    }
}

void SdlWindowSystem::DispatchMessage(const WindowMessage& message) {
    if (message.kind != MessageKind::Quit && procedure_) procedure_(message);
}

bool SdlWindowSystem::RegisterHotKey(WindowId, int id, unsigned modifiers, int virtualKey) {
    return hotKeys_ && hotKeys_->Register(id, modifiers, virtualKey);
}

void SdlWindowSystem::UnregisterHotKey(WindowId, int id) {
    if (hotKeys_) hotKeys_->Unregister(id);
}

MessageBoxResult SdlWindowSystem::ShowMessageBox(WindowId owner, const std::string& caption,
                                                 const std::string& text, MessageBoxButtons buttons,
                                                 MessageBoxIcon icon) {
    // Logged before the box is tried, so the text is not lost when SDL cannot show one.
    LogLine("%s: %s", caption.c_str(), text.c_str());
    SDL_MessageBoxButtonData ok[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"}};
    SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
    SDL_MessageBoxData data{};
    data.flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                   : SDL_MESSAGEBOX_INFORMATION;
    data.window = SDL_GetWindowFromID(static_cast<Uint32>(owner));
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = buttons == MessageBoxButtons::Ok ? 1 : 2;
    data.buttons = buttons == MessageBoxButtons::Ok ? ok : yesNo;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return MessageBoxResult::Failed;
    if (buttons == MessageBoxButtons::Ok) return MessageBoxResult::Ok;
    // Closing the box without a button matches neither id and counts as No.
    return pressed == 1 ? MessageBoxResult::Yes : MessageBoxResult::No;
}

ScreenSize SdlWindowSystem::PrimaryScreen() {
    SDL_DisplayMode mode;
    if (!videoReady_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {800, 600};
    return {mode.w, mode.h};
}

// From the game window's own pointer events: SDL's global position is a cache
// that X11 refreshes only on XInput2 raw motion (a warped or synthetic pointer
// leaves it stale), and Wayland has none at all.
bool SdlWindowSystem::CursorPosition(int& x, int& y) {
    SDL_Window* w = SDL_GetMouseFocus();
    if (!w) return false;  // over another window: not the game's to draw
    int wx = 0, wy = 0, mx = 0, my = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    SDL_GetMouseState(&mx, &my);
    // SDL gives the pointer relative to the window: a window at 100 with the pointer at 40 gives
    // 140.
    x = wx + mx;
    y = wy + my;
    return true;
}

// Gives the picture inside the window, not the window with its bars, in the same desktop
// coordinates as CursorPosition. A window at x 100 whose picture starts at 20 and is 600 wide
// gives left 120 and right 720, one past the last column. Nothing is written on failure.
bool SdlWindowSystem::WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) {
    SDL_Window* w = SDL_GetWindowFromID(static_cast<Uint32>(window));
    if (!w) return false;
    int x, y, width, height;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    const PictureRect picture = Letterbox(width, height);
    left = x + picture.x;
    top = y + picture.y;
    right = left + picture.width;
    bottom = top + picture.height;
    return true;
}

void SdlWindowSystem::ShowSystemCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindowSystem::SetPadLayout(PadLayout layout) {
    if (gamepads_) gamepads_->SetLayout(layout);
}

}  // namespace gw
