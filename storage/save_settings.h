// SaveSettings: the options screen's working copy written and made live. Its
// music and display-mode steps act outside the data files; the caller supplies
// them so that the order of the steps stays in one place.
#pragma once

#include "storage/data_files.h"

namespace gw {

struct SaveSettingsEffects {
    virtual ~SaveSettingsEffects() = default;
    virtual void StopMenuMusic() = 0;
    virtual void PlayMenuMusic() = 0;
    virtual bool DisplayModeChanged() = 0;  // the options screen's mode-changed flag
    virtual void ReturnToMainMenu() = 0;    // game state := gsMainMenu
    virtual void MinimiseWindow() = 0;
    virtual void RequestRestart() = 0;  // the engine is started again in the new mode
};

// Returns whether the settings file was written; the other steps run either way.
bool SaveSettings(DataFiles& files, SaveSettingsEffects& effects);

}  // namespace gw
