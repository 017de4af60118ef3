// The seven menu screens, made once by the first scene construction in this
// order and kept for the whole run.
#pragma once

#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_host.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"
#include "menus/start_game_menu.h"

namespace gw {

struct TMenus {
    explicit TMenus(MenuHost& host)
        : MainMenu(host),
          HelpMenu(host),
          ExitMenu(host),
          StartGameMenu(host),
          RecordsMenu(host),
          OptMenu(host),
          RecordInputMenu(host) {}

    TMainMenu MainMenu;
    THelpMenu HelpMenu;
    TExitMenu ExitMenu;
    TStartGameMenu StartGameMenu;
    TRecordsMenu RecordsMenu;
    TOptMenu OptMenu;
    TRecordInputMenu RecordInputMenu;
};

}  // namespace gw
