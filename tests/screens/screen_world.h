// The whole game on null devices, as in the menu tests, but printing in the
// generated fonts, so every printed text has its true size and place.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/font_format.h"
#include "menus/menus.h"
#include "tests/screens/printed_boxes.h"
#include "tests/support/game_world.h"

namespace gw::test {

class ScreenWorld : public GameWorld {
public:
    ScreenWorld();

    TMenus& Menus() { return *game.Menus; }
    void Step();
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // One frame with these keys pressed together.
    void Keys(std::initializer_list<int> keys);
    void Key(int key) { Keys({key}); }
    void Hold(int key) { engine.Input().KeyDown(key); }
    void Release(int key) { engine.Input().KeyUp(key); }

    // One frame, drawn: the texts it printed, each with its box and font.
    static constexpr std::size_t kTextFont = 0, kTimerFont = 1;
    std::vector<PrintedBox> FrameBoxes();

private:
    FontFile textFont_, timerFont_;
};

}  // namespace gw::test
