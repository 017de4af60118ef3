// The messages a window system has taken from its device and not yet handed
// to the game, and a quit the game posted to itself, which comes after them.
#pragma once

#include <deque>

#include "platform/window_system.h"

namespace gw {

class MessageQueue {
public:
    void Push(const WindowMessage& message) { queue_.push_back(message); }
    void PostQuit() { quitPosted_ = true; }
    bool Empty() const { return queue_.empty(); }

    // The next message, or else the posted quit; false when neither waits.
    bool Take(WindowMessage& message) {
        if (!queue_.empty()) {
            message = queue_.front();
            queue_.pop_front();
            return true;
        }
        if (!quitPosted_) return false;
        quitPosted_ = false;
        message = {MessageKind::Quit, 0};
        return true;
    }

private:
    std::deque<WindowMessage> queue_;
    bool quitPosted_ = false;
};

}  // namespace gw
