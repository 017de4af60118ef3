// The scene light and the menu backdrop's pulse: the fades that open the
// menus, darken a paused level and brighten it again.
#pragma once

namespace gw {

class GameContext;

// Hands SceneBrightness to the engine's directional light.
void ApplySceneLight(GameContext& game);
// The menus' fade: by 1 a frame up to 100, then by 2. True while it runs;
// the frame then takes no input and updates no screen.
bool MenuLightFade(GameContext& game);
// The level's fade: by 2 a frame between 51 and 199.
void LevelLightFade(GameContext& game);
// Moves the three pulse sprites one step while the menus own the display.
void PulseMenuDecorations(GameContext& game);

}  // namespace gw
