#include "actors/hero.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/tgame.h"

namespace gw {

namespace {

void StopHeroSteps(GameContext& game) {
    if (game.Game && game.Game->Hero) game.engine.iSoundStop(game.Game->Hero->SoundStep, 0);
}

void OpenExitToMenuDialog(GameContext& game) {
    game.GameState = gsConfirmExitToMenu;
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
        game.GameState = gsPaused;
        StopHeroSteps(game);
        game.SceneBrightness = 129;
        game.BrightnessRising = 0;
        e.iSoundVolumeSet(game.Scene.GameMusic, 0.0f);
    }
}

void PausedKeys(GameContext& game) {
    Engine& e = game.engine;
    if (e.iKeyClick(kKeyPause) || e.iKeyClick(kKeyP)) {
        game.GameState = gsPlaying;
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
    switch (game.GameState) {
        case gsPlaying: PlayingKeys(game); break;
        case gsPaused: PausedKeys(game); break;
        // The menus' keys: each screen answers its own states.
        case gsStartGameMenu: break;    // Enter, Up, Down, Escape
        case gsMainMenu: break;         // Up, Down, Left, Right, Enter, Escape
        case gsOptions: break;          // Escape, Up, Down, Left, Right, Enter
        case gsHelp: break;             // Right, Left, Enter, Escape
        case gsOptionsCountry: break;   // the country text
        case gsBossKeyCapture: break;   // the new Keep Key
        case gsConfirmExitGame:
        case gsConfirmClearRecords:
        case gsConfirmExitToMenu:
        case gsConfirmSendResult:
        case gsConnectFailed: break;    // the dialog's Yes, No and Escape
        case gsRecords: break;          // the high-score table
        case gsNameEntry:
        case gsNameEntryName:
        case gsNameEntryCountry: break; // the name entry
        default: break;                 // gsNextLevel and gsSending take no keys
    }
}

}  // namespace gw
