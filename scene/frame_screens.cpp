/*
 * Passes each call on to the menu or the game it belongs to, and does nothing while that object
 * does not exist. This lets FrameDispatch call the screens without testing for them first. Menu
 * calls depend on game.Menus and level calls on game.Game, each tested by itself.
 */
#include "scene/frame_screens.h"

#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/tgame.h"

namespace gw {

void ScreenUpdates::HelpMenuUpdate(GameContext& game) {
    if (game.Menus) game.Menus->HelpMenu.Update();
}
void ScreenUpdates::ExitMenuShow(GameContext& game) {
    if (game.Menus) game.Menus->ExitMenu.Show();
}
void ScreenUpdates::ExitMenuDrawQuestion(GameContext& game) {
    if (game.Menus) game.Menus->ExitMenu.DrawQuestion();
}
void ScreenUpdates::ExitMenuUpdate(GameContext& game) {
    if (game.Menus) game.Menus->ExitMenu.Update();
}
void ScreenUpdates::RecordsMenuUpdate(GameContext& game) {
    if (game.Menus) game.Menus->RecordsMenu.Update();
}
void ScreenUpdates::RecordInputMenuUpdate(GameContext& game) {
    if (game.Menus) game.Menus->RecordInputMenu.Update();
}
void ScreenUpdates::OptMenuUpdate(GameContext& game) {
    if (game.Menus) game.Menus->OptMenu.Update();
}
void ScreenUpdates::MainMenuUpdate(GameContext& game) {
    if (game.Menus) game.Menus->MainMenu.Update();
}
void ScreenUpdates::StartGameMenuUpdate(GameContext& game) {
    if (game.Menus) game.Menus->StartGameMenu.Update();
}

void ScreenUpdates::GameUpdate(GameContext& game) {
    if (game.Game) game.Game->Update();
}
// FrameDispatch calls this in gsNextLevel and sets gsPlaying once it returns. The pointer is
// forgotten before StartLevel runs, and even when there is no game object.
void ScreenUpdates::GameStartLevel(GameContext& game) {
    // Whatever the menus or the level before saw, so a run needs nothing of
    // where the pointer was before its game.
    ForgetPointer(game);
    if (game.Game) game.Game->StartLevel();
}
void ScreenUpdates::GameDrawHud(GameContext& game) {
    if (game.Game) game.Game->DrawHud();
}

}  // namespace gw
