// What players expect of a game on a desktop, beyond the Windows original:
// Alt+Enter and F11 switch between a window and full screen, play pauses when
// the game loses the player (focus gone, gamepad unplugged), and a gamepad's
// buttons follow what is on the screen.
#pragma once

#include "platform/window_system.h"
#include "scene/game_context.h"

namespace gw {

// Alt+Enter or F11 pressed in this run phase.
bool FullScreenKeyPressed(const Engine& engine);

// The options screen's own switch: the setting saved, the engine restarted
// in the new mode. The screen on show stays; play comes back paused.
void ToggleDisplayMode(GameContext& game);

// During play, exactly what the Pause key does, by pressing it: the next run
// phase's keyboard handling pauses the game. Elsewhere nothing.
void PauseIfPlaying(GameContext& game);

PadLayout PadLayoutFor(std::uint8_t gameState);

}  // namespace gw
