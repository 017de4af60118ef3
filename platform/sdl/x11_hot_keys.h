// System-wide key combinations on X11: a grab on the root window, read from
// a connection of our own so it works while the game's window is hidden.
#pragma once

#include <memory>
#include <vector>

namespace gw {

class X11HotKeys {
public:
    // Nothing when there is no X11 display.
    static std::unique_ptr<X11HotKeys> Connect();
    ~X11HotKeys();

    // modifiers: Alt 1, Ctrl 2, Shift 4; virtualKey: a Windows virtual-key code.
    bool Register(int id, unsigned modifiers, int virtualKey);
    void Unregister(int id);
    // The id of a combination pressed since the last call, or 0.
    int Poll();

private:
    X11HotKeys() = default;
    struct Grab {
        int id;
        int keycode;
        unsigned mask;
    };
    void* display_ = nullptr;  // Display*
    std::vector<Grab> grabs_;
};

// The X keysym of a Windows virtual-key code, 0 when there is none.
unsigned long KeysymForVirtualKey(int virtualKey);

}  // namespace gw
