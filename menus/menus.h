// The seven menu screens, made once by the first scene construction in this
// order and kept for the whole run.
#pragma once

#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"
#include "menus/start_game_menu.h"
#include "scene/game_context.h"

namespace gw {

struct TMenus {
    explicit TMenus(GameContext& game)
        : MainMenu(game.Host),
          HelpMenu(game.Host),
          ExitMenu(game.Host),
          StartGameMenu(game.Host),
          RecordsMenu(game.Host),
          OptMenu(game),
          RecordInputMenu(game) {}

    TMainMenu MainMenu;
    THelpMenu HelpMenu;
    TExitMenu ExitMenu;
    TStartGameMenu StartGameMenu;
    TRecordsMenu RecordsMenu;
    TOptMenu OptMenu;
    TRecordInputMenu RecordInputMenu;
};

// The menus of a context that has them.
inline TMenus& Menus(GameContext& game) {
    return *game.Menus;
}

}  // namespace gw
