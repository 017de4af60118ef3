#include "scene/game_context.h"

namespace gw {

// The first construction of a run starts the game at the main menu with the
// menus owning the display; later ones rebuild the engine's resources only.
void SceneConstruction(GameContext& game) {
    if (game.SceneConstructions++ == 0) {
        game.GameState = gsMainMenu;
        game.MenuMode = 1;
    }
}

}  // namespace gw
