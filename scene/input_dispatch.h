// Input dispatch: every frame the keyboard, then the pointer's movement,
// then the click go to the screen the game state names.
#pragma once

#include <cstdint>
#include <optional>

#include "menus/screen.h"
#include "platform/keyboard_key.h"

namespace gw {

class GameContext;

// Where the pointer is, with the cursor sprite put there. Nothing when, in
// a window, the pointer is outside the game's picture: the system cursor
// shows instead, and nothing is hovered or clicked in that frame.
std::optional<PointerPosition> ReadPointer(GameContext& game);

// Keys of the state at the start of the call; several may act in a frame.
void HandleKeyboard(GameContext& game);
// Hover of the active screen when the pointer has moved.
void HandlePointerMove(GameContext& game);
// No pointer seen yet: its next reading counts as a move.
void ForgetPointer(GameContext& game);
// A left click on the active screen.
void HandleClick(GameContext& game);

}  // namespace gw
