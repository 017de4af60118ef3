/*
 * Carries out the menus' requests on the shared GameContext, either directly or through the
 * scene's free functions. Nothing is cached here, so getters read the context's current values.
 * Calls written with gw:: need it: inside the class the member of the same name hides the free
 * function.
 */
#include "scene/scene_menu_host.h"

#include "scene/game_context.h"
#include "scene/game_flow.h"
#include "scene/level_jingles.h"
#include "scene/send_result.h"
#include "scene/settings_effects.h"
#include "scene/sound_effects.h"
#include "scene/tgame.h"

namespace gw {

Engine& SceneMenuHost::engine() {
    return game_.engine;
}

const GamePaths& SceneMenuHost::paths() const {
    return game_.paths;
}

// Needs the menus already made: the pointer is dereferenced unchecked, and scene construction
// fills it on its first run.
TMenus& SceneMenuHost::Menus() {
    return *game_.Menus;
}

TGameState SceneMenuHost::State() const {
    return game_.GameState;
}

void SceneMenuHost::SetGameState(TGameState state) {
    game_.SetGameState(state);
}

void SceneMenuHost::PrepareAttempt() {
    if (game_.Attempts) game_.Attempts->Prepare();
}

void SceneMenuHost::BeginGame(std::uint8_t type, std::int32_t level) {
    // A script's start directive calls the free BeginGame itself and then sets this flag, so a
    // game begun from the menu must clear it.
    game_.StartedByHook = false;
    gw::BeginGame(game_, type, level);
}

void SceneMenuHost::EndGame(GameEnd why) {
    gw::EndGame(game_, why);
}

void SceneMenuHost::ResumeLevel() {
    game_.SetGameState(gsPlaying);
    game_.engine.iSpriteHide(game_.Scene.CursorSprite);
    // Pausing and the exit question mute the music rather than stop it, so restoring the volume is
    // enough.
    game_.engine.iSoundVolumeSet(game_.Scene.GameMusic, LevelMusicVolume(game_));
}

void SceneMenuHost::ShowBackdropForLevel() {
    HideScene(game_);
    ShowMenuBackdrop(game_);
}

// Returns with the state at gsSending, or at gsConnectFailed if sending could not start;
// TakeSubmissionOutcome later acts on the result.
void SceneMenuHost::SendResult() {
    SendResultYes(game_);
}

void SceneMenuHost::KeepResultLocal() {
    SendResultNo(game_);
}

void SceneMenuHost::BackToMainMenu() {
    gw::BackToMainMenu(game_);
}

std::int32_t SceneMenuHost::Score() const {
    // Reads 0 until a TGame exists.
    return game_.Game ? game_.Game->Score() : 0;
}

void SceneMenuHost::HideDeathSplash() {
    if (game_.Game) game_.Game->View().DeathSplash.Hide();
}

bool SceneMenuHost::SaveSettings() {
    return gw::SaveSettings(game_);
}

bool SceneMenuHost::DisplayModeChanged() const {
    return game_.OptionsModeChanged;
}

void SceneMenuHost::SetDisplayModeChanged(bool changed) {
    game_.OptionsModeChanged = changed;
}

StoredData& SceneMenuHost::Data() {
    return game_.Data;
}

DataFiles& SceneMenuHost::Files() {
    return game_.Files;
}

void SceneMenuHost::PlayHoverSound() {
    gw::PlayHoverSound(game_);
}

void SceneMenuHost::PlayClickSound() {
    gw::PlayClickSound(game_);
}

void SceneMenuHost::StartHoverSound() {
    StartSoundEffect(game_, game_.Scene.HoverSound);
}

std::int32_t SceneMenuHost::TextFont() const {
    return game_.Scene.TextFont;
}

const WebAddresses& SceneMenuHost::Addresses() const {
    return game_.Addresses;
}

void SceneMenuHost::OpenLink(const std::string& link) {
    if (game_.Data.Settings.Windowed == 1) {
        game_.windows.SendMinimize(game_.Loop.Window);
    } else {
        // Full screen gives the display up while the browser has it.
        game_.Loop.Ask(LoopRequest::MinimisedWait);
        game_.windows.SendMinimize(game_.Loop.Window);
    }
    game_.shell.Open(link);
}

}  // namespace gw
