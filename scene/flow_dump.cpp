#include "scene/game_context.h"
#include "scene/state_dump.h"

namespace gw {

void DumpFlow(GameContext& game, JsonWriter& out) {
    out.Field("gameState", static_cast<int>(game.GameState))
        .Field("gameStateName", GameStateName(game.GameState))
        .Field("menuMode", static_cast<int>(game.MenuMode));
}

}  // namespace gw
