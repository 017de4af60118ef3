#include "app/desktop_habits.h"

#include "menus/game_state.h"
#include "platform/keyboard_key.h"
#include "scene/settings_effects.h"

namespace gw {

bool FullScreenKeyPressed(const Engine& e) {
    const bool alt = e.iKeyDown(kKeyLeftAlt) || e.iKeyDown(kKeyRightAlt);
    return e.iKeyClick(kKeyF11) || (alt && (e.iKeyClick(kKeyEnter) || e.iKeyClick(kKeyKeypadEnter)));
}

void ToggleDisplayMode(GameContext& game) {
    const TGameState state = game.GameState;
    game.Data.EditSettings.Windowed = game.Data.Settings.Windowed == 1 ? 0 : 1;
    game.OptionsModeChanged = true;
    SaveSettings(game);
    // Saving sends the options screen back to the main menu; the keys work
    // on every screen, and the restart reopens whichever was up.
    game.SetGameState(state);
    PauseIfPlaying(game);
}

void PauseIfPlaying(GameContext& game) {
    if (game.GameState != gsPlaying) return;
    InputState& input = game.engine.Input();
    input.KeyDown(kKeyPause);
    input.KeyUp(kKeyPause);
}

PadLayout PadLayoutFor(std::uint8_t gameState) {
    return gameState == gsPlaying || gameState == gsPaused ? PadLayout::Play : PadLayout::Menus;
}

}  // namespace gw
