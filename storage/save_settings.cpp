/*
 * Writes the edited options, then makes them live and applies the music and display-mode effects.
 */
#include "storage/save_settings.h"

namespace gw {

bool SaveSettings(DataFiles& files, SaveSettingsEffects& effects) {
    StoredData& data = files.Data();
    const bool written = files.WriteSettings(data.EditSettings);

    // Must precede the copy below: music starts only if the live setting was still off.
    if (data.EditSettings.MusicOn == 0) {
        effects.StopMenuMusic();
    } else if (data.Settings.MusicOn == 0) {
        data.Settings.MusicOn = 1;
        effects.PlayMenuMusic();
    }

    data.Settings = data.EditSettings;

    if (effects.DisplayModeChanged()) {
        effects.ReturnToMainMenu();
        effects.MinimiseWindow();
        effects.RequestRestart();
    }
    return written;
}

}  // namespace gw
