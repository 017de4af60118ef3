// The two ways a finished game leaves its level: to the name entry when the
// score earns a place, otherwise straight back to the main menu.
#pragma once

namespace gw {

class GameContext;

// The level is left for good: a fresh game waits behind the main menu, with
// the menus' music when it is on.
void BackToMainMenu(GameContext& game);
// The name entry over the frozen level, the saved country filled in.
void OpenNameEntry(GameContext& game, int place);

}  // namespace gw
