// What the menus see of the game. The scene implements it, so the menus never
// reach into the scene's own objects: they start games, read the settings,
// make their sounds and change the state through it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "menus/game_state.h"
#include "platform/game_paths.h"
#include "platform/web_addresses.h"
#include "storage/data_files.h"
#include "storage/stored_data.h"

namespace gw {

struct TMenus;

// Why a game ended.
enum class GameEnd : std::uint8_t {
    Over,  // the last life was lost and "GAME OVER" has been shown
    Quit,  // "Exit To Menu?" was answered yes
};

class MenuHost {
public:
    virtual ~MenuHost() = default;

    virtual Engine& engine() = 0;
    virtual const GamePaths& paths() const = 0;
    // The seven screens, made by the scene's first construction.
    virtual TMenus& Menus() = 0;

    virtual TGameState State() const = 0;
    virtual void SetGameState(TGameState state) = 0;

    // A game may be started soon: the world server's attempt is asked for
    // in the background, when the game asks for them.
    virtual void PrepareAttempt() = 0;
    // The next frame builds level `level` (1-based) of a fresh game of
    // difficulty `type` (1..3); the menus and their music go.
    virtual void BeginGame(std::uint8_t type, std::int32_t level) = 0;
    // The level is left for good: to the name entry when the score earns a
    // place, otherwise to the main menu.
    virtual void EndGame(GameEnd why) = 0;
    // "Exit To Menu?" answered no: the level runs on, its music full again.
    virtual void ResumeLevel() = 0;
    // The level's quads go and the menus' backdrop comes.
    virtual void ShowBackdropForLevel() = 0;
    // "Send the result?" answered yes: a new submission replaces the last
    // one, behind "Please wait...".
    virtual void SendResult() = 0;
    // Answered no: back to the menus, on the local high-score table.
    virtual void KeepResultLocal() = 0;
    // The level is left for good: a fresh game waits behind the main menu,
    // with the menus' music when it is on.
    virtual void BackToMainMenu() = 0;
    // The score of the game being played or just ended.
    virtual std::int32_t Score() const = 0;
    // The name entry covers the level, so the death splash goes.
    virtual void HideDeathSplash() = 0;

    // The settings, the tables and the chosen difficulty.
    virtual StoredData& Data() = 0;
    virtual DataFiles& Files() = 0;
    // Writes the settings file and applies what changed; false when it could
    // not be written (the player has been told).
    virtual bool SaveSettings() = 0;
    // Full screen or window was changed on the options screen: the switch
    // waits until the screen is left.
    virtual bool DisplayModeChanged() const = 0;
    virtual void SetDisplayModeChanged(bool changed) = 0;

    virtual void PlayHoverSound() = 0;
    virtual void PlayClickSound() = 0;
    // The hover sound, unless it is already playing.
    virtual void StartHoverSound() = 0;
    virtual std::int32_t TextFont() const = 0;

    virtual const WebAddresses& Addresses() const = 0;
    // Gets the game out of the way (minimised in a window; the engine given
    // up in full screen) and hands the link to the desktop.
    virtual void OpenLink(const std::string& link) = 0;
};

}  // namespace gw
