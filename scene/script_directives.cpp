#include "scene/script_directives.h"

#include "scene/game_context.h"

namespace gw {

bool RunScriptDirective(GameContext&, std::string_view, const std::vector<std::string>&) { return false; }

}  // namespace gw
