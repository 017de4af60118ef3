/*
 * Takes key combinations from the whole X screen and reports them by id. Register turns a Windows
 * key code into an X keycode and grabs it on the root window, Poll matches incoming presses
 * against the grabs kept in grabs_, and Unregister gives one back. All of it runs on the
 * connection that Connect opens, which the destructor closes once the grabs are released.
 */
#include "platform/sdl/x11_hot_keys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <utility>

#include "platform/window_system.h"

namespace gw {
namespace {

bool g_grabFailed = false;

// Xlib's own handler ends the process on an error; this one notes that another client holds the
// key and carries on. Xlib ignores the value returned.
int RecordGrabError(Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) g_grabFailed = true;
    return 0;
}

// Caps Lock and Num Lock must not stop the combination from matching.
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

unsigned XMask(unsigned modifiers) {
    return (modifiers & kModAlt ? Mod1Mask : 0u) | (modifiers & kModCtrl ? ControlMask : 0u) |
           (modifiers & kModShift ? ShiftMask : 0u);
}

}  // namespace

unsigned long KeysymForVirtualKey(int vk) {
    // Letters use the lower-case keysyms: 'C' is two after 'A' and gives XK_c. The function keys
    // work alike, 116 giving XK_F5.
    if (vk >= 'A' && vk <= 'Z') return XK_a + static_cast<unsigned long>(vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + static_cast<unsigned long>(vk - '0');
    if (vk >= 112 && vk <= 123) return XK_F1 + static_cast<unsigned long>(vk - 112);
    if (vk >= 96 && vk <= 105) return XK_KP_0 + static_cast<unsigned long>(vk - 96);
    static const std::pair<int, unsigned long> keys[] = {
        {8, XK_BackSpace},    {9, XK_Tab},           {13, XK_Return},     {19, XK_Pause},
        {20, XK_Caps_Lock},   {27, XK_Escape},       {32, XK_space},      {33, XK_Prior},
        {34, XK_Next},        {35, XK_End},          {36, XK_Home},       {37, XK_Left},
        {38, XK_Up},          {39, XK_Right},        {40, XK_Down},       {42, XK_Print},
        {45, XK_Insert},      {46, XK_Delete},       {91, XK_Super_L},    {92, XK_Super_R},
        {93, XK_Menu},        {106, XK_KP_Multiply}, {107, XK_KP_Add},    {109, XK_KP_Subtract},
        {110, XK_KP_Decimal}, {111, XK_KP_Divide},   {144, XK_Num_Lock},  {145, XK_Scroll_Lock},
        {160, XK_Shift_L},    {161, XK_Shift_R},     {162, XK_Control_L}, {163, XK_Control_R},
        {164, XK_Alt_L},      {165, XK_Alt_R},       {186, XK_semicolon}, {187, XK_equal},
        {188, XK_comma},      {189, XK_minus},       {190, XK_period},    {191, XK_slash},
        {192, XK_grave},      {219, XK_bracketleft}, {220, XK_backslash}, {221, XK_bracketright},
        {222, XK_apostrophe},
    };
    for (auto [v, sym] : keys)
        if (v == vk) return sym;
    return 0;
}

std::unique_ptr<X11HotKeys> X11HotKeys::Connect() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    std::unique_ptr<X11HotKeys> h(new X11HotKeys());
    h->display_ = display;
    return h;
}

X11HotKeys::~X11HotKeys() {
    auto* d = static_cast<Display*>(display_);
    while (!grabs_.empty()) Unregister(grabs_.back().id);
    XCloseDisplay(d);
}

bool X11HotKeys::Register(int id, unsigned modifiers, int virtualKey) {
    auto* d = static_cast<Display*>(display_);
    unsigned long sym = KeysymForVirtualKey(virtualKey);
    if (!sym) return false;
    int keycode = XKeysymToKeycode(d, sym);
    if (!keycode) return false;
    unsigned mask = XMask(modifiers);
    Window root = DefaultRootWindow(d);
    g_grabFailed = false;
    auto previous = XSetErrorHandler(RecordGrabError);
    for (unsigned lock : kLockVariants)
        XGrabKey(d, keycode, mask | lock, root, False, GrabModeAsync, GrabModeAsync);
    // XGrabKey only queues its request, and a refusal comes back later. XSync waits for the
    // answers while the handler is still in place.
    XSync(d, False);
    XSetErrorHandler(previous);
    if (g_grabFailed) {
        // One refused variant fails them all, so the ones that did succeed are given back and no
        // half-grabbed key remains.
        for (unsigned lock : kLockVariants) XUngrabKey(d, keycode, mask | lock, root);
        XSync(d, False);
        return false;
    }
    XSelectInput(d, root, KeyPressMask);
    grabs_.push_back({id, keycode, mask});
    return true;
}

void X11HotKeys::Unregister(int id) {
    auto* d = static_cast<Display*>(display_);
    Window root = DefaultRootWindow(d);
    for (auto it = grabs_.begin(); it != grabs_.end(); ++it) {
        if (it->id != id) continue;
        for (unsigned lock : kLockVariants) XUngrabKey(d, it->keycode, it->mask | lock, root);
        XSync(d, False);
        grabs_.erase(it);
        return;
    }
}

int X11HotKeys::Poll() {
    auto* d = static_cast<Display*>(display_);
    int found = 0;
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        // After a match the remaining events are still read and dropped, so one call reports one
        // id. An id of 0 could not be told from no press.
        if (e.type != KeyPress || found) continue;
        // Lock bits are cut out before comparing: Ctrl with Num Lock on arrives as 4 + 16, and
        // only the 4 has to match the stored mask.
        unsigned state = e.xkey.state & (ShiftMask | ControlMask | Mod1Mask);
        for (const Grab& g : grabs_)
            if (static_cast<int>(e.xkey.keycode) == g.keycode && state == g.mask) found = g.id;
    }
    return found;
}

}  // namespace gw
