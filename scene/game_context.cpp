/*
 * Builds the context from the given services, with Files working on the context's own Data.
 */
#include "scene/game_context.h"

#include "menus/menus.h"
#include "scene/tgame.h"

namespace gw {

GameContext::GameContext(const Services& s)
    : clock(s.clock),
      engine(s.engine),
      paths(s.paths),
      shell(s.shell),
      windows(s.windows),
      Files(DataFolders{s.paths.User().settings, s.paths.User().records, s.paths.Root() / "data"}, Data) {}

GameContext::~GameContext() = default;

TMenus& Menus(GameContext& game) {
    // Has no null test, so call it only once the menus exist.
    return *game.Menus;
}

}  // namespace gw
