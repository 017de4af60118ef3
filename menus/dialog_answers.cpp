// What each answer of the yes/no dialog does, by question.
#include "menus/exit_menu.h"
#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/game_flow.h"
#include "scene/sound_effects.h"
#include "scene/tgame.h"

namespace gw {

void ExitGameYes(GameContext& game) {
    game.engine.iExit();
}

void ExitGameNo(GameContext& game) {
    TMenus& menus = Menus(game);
    game.engine.iPrintsHide();
    menus.ExitMenu.Hide();
    menus.MainMenu.ShowButtons();
    game.SetGameState(gsMainMenu);
    menus.RecordsMenu.Close();
    menus.OptMenu.Close();
    menus.HelpMenu.Close();
    PlayClickSound(game);
}

void ExitToMenuYes(GameContext& game) {
    EndGame(game, GameEnd::Quit);
    Menus(game).ExitMenu.Hide();
}

void ExitToMenuNo(GameContext& game) {
    game.engine.iPrintsHide();
    Menus(game).ExitMenu.Hide();
    game.SetGameState(gsPlaying);
    game.engine.iSpriteHide(game.Scene.CursorSprite);
    game.engine.iSoundVolumeSet(game.Scene.GameMusic, 1.0f);
}

void ClearRecordsYes(GameContext& game) {
    TMenus& menus = Menus(game);
    game.Files.ResetRecordTable(menus.RecordsMenu.Table);
    game.engine.iPrintsHide();
    menus.ExitMenu.Hide();
    game.SetGameState(gsRecords);
    menus.RecordsMenu.Open();
    PlayClickSound(game);
}

void ClearRecordsNo(GameContext& game) {
    TMenus& menus = Menus(game);
    game.engine.iPrintsHide();
    game.SetGameState(gsRecords);
    menus.ExitMenu.Hide();
    menus.RecordsMenu.Open();
    PlayClickSound(game);
}

}  // namespace gw
