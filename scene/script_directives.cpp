#include "scene/script_directives.h"

#include <charconv>

#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "start <type 1..3> <level>": a game begins at once, as the start-game menu
// would begin one, at the given level.
bool StartDirective(GameContext& game, const std::vector<std::string>& args) {
    int type = 0, level = 0;
    if (args.size() != 2 || !ParseInt(args[0], type) || !ParseInt(args[1], level)) return false;
    if (type < 1 || type > 3 || level < 1 || !game.Game) return false;
    TGame& g = *game.Game;
    game.engine.iSpriteHide(game.Scene.CursorSprite);
    game.engine.iPrintsHide();
    game.Scene.MenuBackdrop.Hide();
    game.Scene.MenuPulse1.Hide();
    game.Scene.MenuPulse2.Hide();
    game.Scene.MenuPulse3.Hide();
    StopMusic(game, "1");
    if (!g.ResourcesCreated) g.CreateResources();
    g.NewGame();
    game.Data.DifficultyType = static_cast<std::uint8_t>(type);
    g.SetLevel(level - 1);  // the level start raises it
    game.MenuMode = 0;
    game.GameState = gsNextLevel;
    return true;
}

}  // namespace

bool RunScriptDirective(GameContext& game, std::string_view name, const std::vector<std::string>& args) {
    if (name == "start") return StartDirective(game, args);
    return false;
}

}  // namespace gw
