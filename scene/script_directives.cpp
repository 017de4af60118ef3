#include "scene/script_directives.h"

#include <charconv>

#include "scene/game_context.h"
#include "scene/game_flow.h"

namespace gw {

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "start <type 1..3> <level>": a game begins at once, by the start-game
// menu's own path, at the given level.
bool StartDirective(GameContext& game, const std::vector<std::string>& args) {
    int type = 0, level = 0;
    if (args.size() != 2 || !ParseInt(args[0], type) || !ParseInt(args[1], level)) return false;
    if (type < 1 || type > 3 || level < 1 || !game.Game || !game.Menus) return false;
    BeginGame(game, static_cast<std::uint8_t>(type), level);
    game.StartedByHook = true;
    return true;
}

}  // namespace

bool RunScriptDirective(GameContext& game, std::string_view name, const std::vector<std::string>& args) {
    if (name == "start") return StartDirective(game, args);
    return false;
}

}  // namespace gw
