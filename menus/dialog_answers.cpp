// What each answer of the yes/no dialog does, by question.
#include "menus/exit_menu.h"
#include "menus/menu_host.h"
#include "menus/menus.h"

namespace gw {

void ExitGameYes(MenuHost& game) {
    game.engine().iExit();
}

void ExitGameNo(MenuHost& game) {
    TMenus& menus = game.Menus();
    // ExitMenu.Hide() covers only the panel and buttons; the question is engine text and is
    // cleared separately.
    game.engine().iPrintsHide();
    menus.ExitMenu.Hide();
    menus.MainMenu.ShowButtons();
    game.SetGameState(gsMainMenu);
    menus.RecordsMenu.Close();
    menus.OptMenu.Close();
    menus.HelpMenu.Close();
    game.PlayClickSound();
}

void ExitToMenuYes(MenuHost& game) {
    game.EndGame(GameEnd::Quit);
    // Hide() checks the state, so here it sees whatever EndGame() has left.
    game.Menus().ExitMenu.Hide();
}

void ExitToMenuNo(MenuHost& game) {
    game.engine().iPrintsHide();
    game.Menus().ExitMenu.Hide();
    game.ResumeLevel();
}

void ClearRecordsYes(MenuHost& game) {
    TMenus& menus = game.Menus();
    // Reset before Open() below, so the records menu opens on the table as reset.
    game.Files().ResetRecordTable(menus.RecordsMenu.Table);
    game.engine().iPrintsHide();
    menus.ExitMenu.Hide();
    game.SetGameState(gsRecords);
    menus.RecordsMenu.Open();
    game.PlayClickSound();
}

void ClearRecordsNo(MenuHost& game) {
    TMenus& menus = game.Menus();
    game.engine().iPrintsHide();
    // Hide() acts only on the send and connect-failed states, so setting gsRecords before it is
    // harmless.
    game.SetGameState(gsRecords);
    menus.ExitMenu.Hide();
    menus.RecordsMenu.Open();
    game.PlayClickSound();
}

}  // namespace gw
