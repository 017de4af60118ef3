// The one table from a game state to the screen that owns it: input
// dispatch, frame dispatch and the reopening after an engine restart all
// read it.
#pragma once

#include <cstdint>

#include "menus/game_state.h"
#include "menus/screen.h"
#include "scene/frame_screens.h"

namespace gw {

class GameContext;

struct StateScreen {
    enum Takes : std::uint8_t { kNothing, kKeys, kKeysAndPointer };

    // Takes the input below and comes back after a restart; none before the
    // first scene construction has made the menus.
    Screen* screen = nullptr;
    Takes takes = kNothing;
    // Its per-frame work in this state, or none.
    void (ScreenUpdates::*frame)(GameContext&) = nullptr;
};

StateScreen ScreenOf(GameContext& game, TGameState state);

}  // namespace gw
