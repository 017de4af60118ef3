#include "actors/hero.h"
#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/tgame.h"

namespace gw {

namespace {

void StopHeroSteps(GameContext& game) {
    if (game.Game && game.Game->Hero) game.engine.iSoundStop(game.Game->Hero->SoundStep, 0);
}

void OpenExitToMenuDialog(GameContext& game) {
    game.SetGameState(gsConfirmExitToMenu);
    game.engine.iSpriteShow(game.Scene.CursorSprite);
    game.Screens->ExitMenuShow(game);
}

// A level brightens again from where the pause left it.
void RaiseLevelLight(GameContext& game) {
    if (game.SceneBrightness < 50) game.SceneBrightness = 51;
    game.BrightnessRising = 1;
}

void PlayingKeys(GameContext& game) {
    Engine& e = game.engine;
    if (e.iKeyClick(kKeyEscape)) {
        OpenExitToMenuDialog(game);
        StopHeroSteps(game);
        e.iSoundVolumeSet(game.Scene.GameMusic, 0.0f);
    }
    // Tested after Escape on purpose: both in one frame end paused, with
    // the dialog already shown.
    if (e.iKeyClick(kKeyPause) || e.iKeyClick(kKeyP)) {
        game.SetGameState(gsPaused);
        StopHeroSteps(game);
        game.SceneBrightness = 129;
        game.BrightnessRising = 0;
        e.iSoundVolumeSet(game.Scene.GameMusic, 0.0f);
    }
}

void PausedKeys(GameContext& game) {
    Engine& e = game.engine;
    if (e.iKeyClick(kKeyPause) || e.iKeyClick(kKeyP)) {
        game.SetGameState(gsPlaying);
        RaiseLevelLight(game);
        e.iSoundVolumeSet(game.Scene.GameMusic, 1.0f);
    }
    if (e.iKeyClick(kKeyEscape)) {
        OpenExitToMenuDialog(game);
        RaiseLevelLight(game);
    }
}

}  // namespace

void HandleKeyboard(GameContext& game) {
    const std::uint8_t state = game.GameState;
    if (state == gsPlaying) return PlayingKeys(game);
    if (state == gsPaused) return PausedKeys(game);
    if (!game.Menus) return;
    // Every other state but gsNextLevel and gsSending belongs to a screen.
    TMenus& menus = *game.Menus;
    if (state == gsMainMenu)
        menus.MainMenu.Keys();
    else if (state == gsStartGameMenu)
        menus.StartGameMenu.Keys();
    else if (IsOptionsState(state))
        menus.OptMenu.Keys();
    else if (state == gsHelp)
        menus.HelpMenu.Keys();
    else if (IsDialogState(state))
        menus.ExitMenu.Keys();
    else if (state == gsRecords)
        menus.RecordsMenu.Keys();
    else if (IsNameEntryState(state))
        menus.RecordInputMenu.Keys();
}

}  // namespace gw
