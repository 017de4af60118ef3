// Input dispatch: every frame the keyboard, then the pointer's movement,
// then the click go to the screen the game state names.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard_key.h"

namespace gw {

class GameContext;

// The pointer in game units (x -16..16 left to right, y 12..-12 top to
// bottom) and the virtual-screen pixel under it, truncated towards zero.
struct PointerPosition {
    double x = 0, y = 0;
    std::int32_t px = 0, py = 0;
};

// Where the pointer is, with the cursor sprite put there. Nothing when, in
// a window, the pointer is outside the game's picture: the system cursor
// shows instead, and nothing is hovered or clicked in that frame.
std::optional<PointerPosition> ReadPointer(GameContext& game);

// Keys of the state at the start of the call; several may act in a frame.
void HandleKeyboard(GameContext& game);
// Hover of the active screen when the pointer has moved.
void HandlePointerMove(GameContext& game);
// A left click on the active screen.
void HandleClick(GameContext& game);

}  // namespace gw
