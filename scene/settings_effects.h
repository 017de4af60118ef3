// SaveSettings as the options screen calls it: the settings file written and
// made live, the menu music following the music switch, and a display-mode
// change sending the game back to the main menu and the engine to a restart.
#pragma once

#include "storage/save_settings.h"

namespace gw {

class GameContext;

class GameSettingsEffects final : public SaveSettingsEffects {
public:
    explicit GameSettingsEffects(GameContext& game) : game_(game) {}
    void StopMenuMusic() override;
    void PlayMenuMusic() override;
    bool DisplayModeChanged() override;
    void ReturnToMainMenu() override;
    void MinimiseWindow() override;
    void RequestRestart() override;

private:
    GameContext& game_;
};

// Returns whether the settings file was written.
bool SaveSettings(GameContext& game);

}  // namespace gw
