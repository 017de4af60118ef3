// Sound effects obey the player's sound switch; music has its own (PlayMusic).
#pragma once

#include <cstdint>

namespace gw {

class GameContext;

// From the start, only with sound on.
void PlaySoundEffect(GameContext& game, std::int32_t sound);
// Only when not already playing, only with sound on.
void StartSoundEffect(GameContext& game, std::int32_t sound);

// The two menu sounds every screen uses.
void PlayHoverSound(GameContext& game);
void PlayClickSound(GameContext& game);

}  // namespace gw
