// The jingles that close a level: "LEVEL COMPLETE!", the time running out
// and game over. Each plays once, only with sound on, and the game music
// steps back under it until the next level starts or the game ends.
#pragma once

#include <cstdint>

namespace gw {

class GameContext;
enum class LevelPhase : std::uint8_t;

// Called when play enters a phase; the phases without a jingle do nothing.
void PlayLevelJingle(GameContext& game, LevelPhase phase);

// The volume of the game music as play stands: full, or dipped while a
// closing phase runs with its jingle. For whoever brings the music back
// after a pause, a dialog or an engine restart.
float LevelMusicVolume(const GameContext& game);

}  // namespace gw
