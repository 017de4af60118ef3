/*
 * Passes a frame's key clicks to the screen that owns the current state, and holds what the play
 * and pause screens do with them. Between them the two move the game among playing, paused and the
 * exit dialog, adjusting music volume and scene brightness on the way.
 */
#include "actors/hero.h"
#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/level_jingles.h"
#include "scene/level_screens.h"
#include "scene/screen_table.h"
#include "scene/tgame.h"

namespace gw {

namespace {

void StopHeroSteps(GameContext& game) {
    // The game and its hero may both be absent, so each is tested before the sound handle is read.
    if (game.Game && game.Game->Actors().Hero) game.engine.iSoundStop(game.Game->Actors().Hero->SoundStep, 0);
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

}  // namespace

void PlayScreen::Keys() {
    GameContext& game = game_;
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

void PauseScreen::Keys() {
    GameContext& game = game_;
    Engine& e = game.engine;
    if (e.iKeyClick(kKeyPause) || e.iKeyClick(kKeyP)) {
        game.SetGameState(gsPlaying);
        RaiseLevelLight(game);
        // Asked for anew, since a closing jingle may still hold the music at 0.3.
        e.iSoundVolumeSet(game.Scene.GameMusic, LevelMusicVolume(game));
    }
    // Tested after the resume keys, so with both in one frame the dialog's state is set last.
    if (e.iKeyClick(kKeyEscape)) {
        OpenExitToMenuDialog(game);
        RaiseLevelLight(game);
    }
}

void HandleKeyboard(GameContext& game) {
    const StateScreen owner = ScreenOf(game, game.GameState);
    if (owner.screen && owner.takes != StateScreen::kNothing) owner.screen->Keys();
}

}  // namespace gw
