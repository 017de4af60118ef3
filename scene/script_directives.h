// Directives of the headless runner's input script that reach past the
// keyboard and mouse, such as starting a game of a chosen difficulty and
// level directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

class GameContext;

// False when the directive is unknown or its arguments are wrong.
bool RunScriptDirective(GameContext& game, std::string_view name, const std::vector<std::string>& args);

}  // namespace gw
