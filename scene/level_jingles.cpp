#include "scene/level_jingles.h"

#include "scene/game_context.h"
#include "scene/level_phase.h"
#include "scene/sound_effects.h"
#include "scene/tgame.h"

namespace gw {

namespace {

// Low enough that the jingle stands out, high enough that the level does
// not fall silent under it.
constexpr float kDippedMusic = 0.3f;

std::int32_t JingleOf(const TGame& g, LevelPhase phase) {
    switch (phase) {
        case LevelPhase::LevelComplete:
            return g.View().SoundLevelComplete;
        case LevelPhase::TimeOver:
            return g.View().SoundOutOfTime;
        case LevelPhase::GameOver:
            return g.View().SoundGameOver;
        default:
            return 0;
    }
}

}  // namespace

void PlayLevelJingle(GameContext& game, LevelPhase phase) {
    if (!game.Game) return;
    const std::int32_t jingle = JingleOf(*game.Game, phase);
    if (jingle == 0) return;
    // Never over itself: a game over straight after the clock ran out
    // lets each finish, and the same jingle is not restarted.
    StartSoundEffect(game, jingle);
    game.engine.iSoundVolumeSet(game.Scene.GameMusic, LevelMusicVolume(game));
}

float LevelMusicVolume(const GameContext& game) {
    if (!game.Game || game.Data.Settings.SoundOn != 1) return 1.0f;
    return JingleOf(*game.Game, game.Game->State().Phase) != 0 ? kDippedMusic : 1.0f;
}

}  // namespace gw
