#include "app/run_window_system.h"

namespace gw {

bool RunWindowSystem::PeekMessage(WindowMessage& message) {
    while (desktop_.PeekMessage(message))
        if (!pointer_ || !MessageChangesPlay(message.kind) || message.kind == MessageKind::Close) return true;
    return false;
}

void RunWindowSystem::DispatchMessage(const WindowMessage& message) {
    if (capture_) capture_->Message(message);
    desktop_.DispatchMessage(message);
}

bool RunWindowSystem::CursorPosition(int& x, int& y) {
    if (!pointer_) return desktop_.CursorPosition(x, y);
    x = pointer_->cursorX;
    y = pointer_->cursorY;
    return pointer_->known & 1;
}

bool RunWindowSystem::WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) {
    if (!pointer_) return desktop_.WindowRect(window, left, top, right, bottom);
    left = pointer_->left;
    top = pointer_->top;
    right = pointer_->right;
    bottom = pointer_->bottom;
    return pointer_->known & 2;
}

}  // namespace gw
