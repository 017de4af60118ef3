/*
 * Stands in for the real window system in tests: it keeps windows, messages, hot keys and message
 * boxes in plain containers that a test fills beforehand or inspects afterwards. Window calls
 * change the stored records and append to a log, while the message calls drain the queue before
 * they report a posted quit. Failures and answers are scripted through the same public state.
 */
#include "platform/fake_window_system.h"

#include <algorithm>

namespace gw {

// Destroyed windows stay in the list but are not found here, so later calls on them change no
// window.
FakeWindowSystem::Window* FakeWindowSystem::Find(WindowId id) {
    for (auto& w : windows)
        if (w.id == id && w.alive) return &w;
    return nullptr;
}

WindowId FakeWindowSystem::CreateGameWindow(const WindowDesc& desc) {
    if (!windowsWork) return 0;
    // Ids start at 1, since 0 reports failure. Destroying keeps the record, so ids do not repeat:
    // after two windows, one of them destroyed, the next is 3.
    WindowId id = static_cast<WindowId>(windows.size() + 1);
    windows.push_back({id, desc});
    log.push_back("create " + std::to_string(id));
    return id;
}

void FakeWindowSystem::DestroyGameWindow(WindowId window) {
    if (Window* w = Find(window)) w->alive = false;
    log.push_back("destroy " + std::to_string(window));
}

void FakeWindowSystem::ShowGameWindow(WindowId window, ShowMode mode) {
    Window* w = Find(window);
    // Indexed by the value of ShowMode, so the order must follow that enum.
    const char* names[] = {"hide", "show", "minimize"};
    log.push_back(std::string(names[static_cast<int>(mode)]) + " " + std::to_string(window));
    if (!w) return;
    // A minimized window still counts as visible; only Hide clears the flag.
    w->visible = mode != ShowMode::Hide;
    w->minimized = mode == ShowMode::Minimize;
}

void FakeWindowSystem::SendMinimize(WindowId window) {
    log.push_back("sysminimize " + std::to_string(window));
    Window* w = Find(window);
    if (!w) return;
    w->minimized = true;
    // Dispatched at once rather than queued, so the handler runs before this returns.
    if (w->desc.fullScreen) DispatchMessage({MessageKind::ActivateApp, 0});
}

bool FakeWindowSystem::PeekMessage(WindowMessage& message) {
    if (!queue.empty()) {
        message = queue.front();
        queue.pop_front();
        return true;
    }
    if (quitPosted) {
        quitPosted = false;
        message = {MessageKind::Quit, 0};
        return true;
    }
    return false;
}

int FakeWindowSystem::GetMessage(WindowMessage& message) {
    for (;;) {
        if (!getMessageFailures.empty()) {
            int r = getMessageFailures.front();
            getMessageFailures.pop_front();
            return r;
        }
        if (!queue.empty()) {
            message = queue.front();
            queue.pop_front();
            return 1;
        }
        if (quitPosted) {
            quitPosted = false;
            return 0;
        }
        // With no message, quit or idle step left, nothing could end the wait, so it reports an
        // error instead of looping forever.
        if (!onIdleWait) return -1;
        auto idle = onIdleWait;
        // Copied and cleared before the call, so a step that sets onIdleWait again is not
        // overwritten.
        onIdleWait = nullptr;  // one turn each; the test sets it again if it wants more
        idle(*this);
    }
}

bool FakeWindowSystem::RegisterHotKey(WindowId window, int id, unsigned modifiers, int virtualKey) {
    // Recorded before the outcome is known, so refused attempts show in the history but not in
    // hotKeys.
    hotKeyHistory.push_back({window, id, modifiers, virtualKey});
    if (!hotKeyRegistrationWorks) return false;
    hotKeys.push_back({window, id, modifiers, virtualKey});
    return true;
}

void FakeWindowSystem::UnregisterHotKey(WindowId, int id) {
    std::erase_if(hotKeys, [id](const HotKey& h) { return h.id == id; });
}

MessageBoxResult FakeWindowSystem::ShowMessageBox(WindowId, const std::string& caption,
                                                  const std::string& text, MessageBoxButtons buttons,
                                                  MessageBoxIcon) {
    boxes.push_back({caption, text, buttons});
    // With no scripted answer left, an Ok box gives Ok and any other gives No.
    if (answers.empty())
        return buttons == MessageBoxButtons::Ok ? MessageBoxResult::Ok : MessageBoxResult::No;
    MessageBoxResult r = answers.front();
    answers.pop_front();
    return r;
}

bool FakeWindowSystem::CursorPosition(int& x, int& y) {
    x = cursorX;
    y = cursorY;
    return true;
}

bool FakeWindowSystem::WindowRect(WindowId window, int& left, int& top, int& right, int& bottom) {
    Window* w = Find(window);
    if (!w) return false;
    left = w->desc.left;
    top = w->desc.top;
    right = left + w->desc.width;
    // The caption adds to the height only: at top 20, height 480 and a caption of 25, bottom is
    // 525.
    bottom = top + w->desc.height + captionHeight;
    return true;
}

}  // namespace gw
