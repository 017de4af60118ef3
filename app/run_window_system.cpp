#include "app/run_window_system.h"

namespace gw {

bool RunWindowSystem::PeekMessage(WindowMessage& message) {
    while (desktop_.PeekMessage(message))
        if (!replay_ || !MessageChangesPlay(message.kind) || message.kind == MessageKind::Close) return true;
    return false;
}

// A replay never waits hidden for the desktop: the run's own messages, the
// Keep Key's among them, come with its next frame.
int RunWindowSystem::GetMessage(WindowMessage& message) {
    return replay_ ? 0 : desktop_.GetMessage(message);
}

void RunWindowSystem::DispatchMessage(const WindowMessage& message) {
    if (capture_) capture_->Message(message);
    desktop_.DispatchMessage(message);
}

bool RunWindowSystem::CursorPosition(int& x, int& y) {
    if (!served_) return desktop_.CursorPosition(x, y);
    x = served_->cursorX;
    y = served_->cursorY;
    return served_->known & 1;
}

bool RunWindowSystem::WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) {
    if (!served_) return desktop_.WindowRect(window, left, top, right, bottom);
    left = served_->left;
    top = served_->top;
    right = served_->right;
    bottom = served_->bottom;
    return served_->known & 2;
}

}  // namespace gw
