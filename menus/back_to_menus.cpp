/*
 * Hands the screen from a level to the main menu, or to the name entry after storing the place and
 * the saved country.
 */
#include "menus/back_to_menus.h"

#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

void BackToMainMenu(GameContext& game) {
    HideScene(game);
    ShowMenuBackdrop(game);
    // Game may be null; then no new game is started.
    if (game.Game) game.Game->NewGame();
    game.SetGameState(gsMainMenu);
    Menus(game).MainMenu.ShowButtons();
    game.MenuMode = 1;
    PlayMusic(game, "1");
}

void OpenNameEntry(GameContext& game, int place) {
    game.Data.RecordPlace = place;
    TRecordInputMenu& entry = Menus(game).RecordInputMenu;
    entry.PlayerCountry = game.Data.Settings.Country;
    entry.Show();  // the name field takes the letters; the splash goes
}

}  // namespace gw
