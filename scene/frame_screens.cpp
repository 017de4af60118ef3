#include "scene/frame_screens.h"

#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

void ScreenUpdates::GameUpdate(GameContext& game) {
    if (game.Game) game.Game->Update();
}

void ScreenUpdates::GameStartLevel(GameContext& game) {
    if (game.Game) game.Game->StartLevel();
}

void ScreenUpdates::GameDrawHud(GameContext& game) {
    if (game.Game) game.Game->DrawHud();
}

}  // namespace gw
