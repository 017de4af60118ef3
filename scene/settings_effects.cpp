/*
 * Carries out what saving the settings asks of the running game. The one-argument SaveSettings
 * builds a GameSettingsEffects for that single call and hands it on with the game's files; its
 * methods pass each request to the music, the game state, the window or the frame loop.
 */
#include "scene/settings_effects.h"

#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

void GameSettingsEffects::StopMenuMusic() {
    StopMusic(game_, "1");
}
void GameSettingsEffects::PlayMenuMusic() {
    PlayMusic(game_, "1");
}
bool GameSettingsEffects::DisplayModeChanged() {
    return game_.OptionsModeChanged;
}
void GameSettingsEffects::ReturnToMainMenu() {
    game_.SetGameState(gsMainMenu);
}
void GameSettingsEffects::MinimiseWindow() {
    game_.windows.SendMinimize(game_.Loop.Window);
}
void GameSettingsEffects::RequestRestart() {
    game_.Loop.Ask(LoopRequest::DisplayModeSwitch);
}

bool SaveSettings(GameContext& game) {
    GameSettingsEffects effects(game);
    return SaveSettings(game.Files, effects);
}

}  // namespace gw
