/*
 * Plays sound effects through two gates that drop the call when the sound setting is anything but
 * 1; the hover and click sounds take the restarting gate, so a quick repeat is heard from its
 * start.
 */
#include "scene/sound_effects.h"

#include "scene/game_context.h"

namespace gw {

namespace {

bool SoundOn(const GameContext& game) {
    return game.Data.Settings.SoundOn == 1;
}

}  // namespace

void PlaySoundEffect(GameContext& game, std::int32_t sound) {
    if (SoundOn(game)) game.engine.iSoundPlayNow(sound, 0);
}

void StartSoundEffect(GameContext& game, std::int32_t sound) {
    if (SoundOn(game)) game.engine.iSoundPlay(sound, 0);
}

void PlayHoverSound(GameContext& game) {
    PlaySoundEffect(game, game.Scene.HoverSound);
}
void PlayClickSound(GameContext& game) {
    PlaySoundEffect(game, game.Scene.ClickSound);
}

}  // namespace gw
