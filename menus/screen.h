// A screen owns input, and some per-frame work, in the game states the
// scene's screen table gives it.
#pragma once

#include <cstdint>

namespace gw {

// The pointer in game units (x -16..16 left to right, y 12..-12 top to
// bottom) and the virtual-screen pixel under it, truncated towards zero.
struct PointerPosition {
    double x = 0, y = 0;
    std::int32_t px = 0, py = 0;
};

class Screen {
public:
    virtual ~Screen() = default;

    // Input in the screen's states: the keys first, then the pointer's
    // movement, then a click.
    virtual void Keys() = 0;
    virtual void Hover(const PointerPosition&) {}
    virtual void Click(const PointerPosition&) {}
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // After an engine restart the new quads start closed: the screen of the
    // current state comes back, so keys never act on a panel not on screen.
    virtual void Reopen() { Show(); }
};

}  // namespace gw
