// Where a game begins and where it ends. Every start goes through BeginGame
// (the start-game menu, input scripts, the soak, the benchmarks and the
// tests), and every game that leaves its level for good through EndGame.
#pragma once

#include <cstdint>

#include "menus/menu_host.h"

namespace gw {

class GameContext;

// Hides the menus and their music, and has the next frame build level
// `level` (1-based) of a fresh game of difficulty `type` (1..3). The context
// must have its game and menus (the first scene construction makes them).
void BeginGame(GameContext& game, std::uint8_t type, std::int32_t level);

// The level is left for good: to the name entry when the score earns a
// place in the table, otherwise back to the main menu with a fresh game.
void EndGame(GameContext& game, GameEnd why);

// The level is left for good: a fresh game waits behind the main menu, with
// the menus' music when it is on.
void BackToMainMenu(GameContext& game);

}  // namespace gw
