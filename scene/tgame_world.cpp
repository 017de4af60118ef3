// The game as the actors' world: the services, the level's lists and the
// steps of the game the actors may take.
#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "actors/rules.h"
#include "scene/game_context.h"
#include "scene/sound_effects.h"
#include "scene/tgame.h"
#include "sprites/virtual_screen.h"

namespace gw {

Engine& TGame::engine() {
    return context_.engine;
}
const GamePaths& TGame::paths() const {
    return context_.paths;
}
std::uint32_t TGame::Now() {
    return context_.clock.TickCount();
}
// The actors draw from the generator whose state StateCheck fingerprints, so one draw more or less
// in a replay shows up there.
std::int32_t TGame::rnd(std::int32_t n) {
    return context_.Random.rnd(n);
}
double TGame::FrameFactor() const {
    return context_.FrameFactor;
}
void TGame::PlaySound(std::int32_t sound) {
    PlaySoundEffect(context_, sound);
}
void TGame::StartSound(std::int32_t sound) {
    StartSoundEffect(context_, sound);
}

// The backdrop moves by `d` and the level's actors by `e`, so the two can scroll at different
// speeds.
void TGame::ScrollLevel(float d, float e) {
    Engine& engine = context_.engine;
    for (std::size_t i = 1; i <= 4; ++i) {
        const TMeshSprite& tile = view_.Backgrounds[i];
        PlaceMesh(engine, tile.Mesh, tile.ScreenX() + d, tile.ScreenY());
    }
    // A tile that has left on the left goes behind the one before it.
    for (std::size_t i = 1; i <= 4; ++i) {
        const TMeshSprite& tile = view_.Backgrounds[i];
        const TMeshSprite& before = view_.Backgrounds[i == 1 ? 4 : i - 1];
        if (tile.ScreenX() < -800) PlaceMesh(engine, tile.Mesh, before.ScreenX() + 797, before.ScreenY());
    }
    auto move = [e](auto& list) {
        for (auto& actor : list) {
            actor->X += e;
            actor->Place();
        }
    };
    move(actors_.Monsters);
    move(actors_.Platforms);
    move(actors_.Bonuses);
    move(actors_.Graves);
    // Every slot moves, in use or not, so a trail keeps its place beside the actors.
    for (ParticleSlot& slot : actors_.ZombieParticles) slot.X += e;
    for (ParticleSlot& slot : actors_.WitchParticles) slot.X += e;
}

std::span<ParticleSlot> TGame::TrailSlots(MonsterTrail trail) {
    switch (trail) {
        case MonsterTrail::Zombie:
            return actors_.ZombieParticles;
        case MonsterTrail::Witch:
            return actors_.WitchParticles;
        case MonsterTrail::None:
            break;
    }
    // An empty span: a loop over the slots of a monster without a trail does nothing.
    return {};
}

std::int32_t TGame::BonusTexture(BonusPicture picture) const {
    // The picture's value is the index, so the enum and the texture table must keep the same
    // order.
    return view_.BonusTextures[static_cast<std::size_t>(picture)];
}

const TBlob& TGame::MonsterFrame(int blob) const {
    return view_.MonsterFrames[static_cast<std::size_t>(blob)];
}

// A further call while dying shows the splash again and starts the delay anew from kDyingDelay.
void TGame::StartDyingDelay() {
    view_.DeathSplash.Show();
    state_.DyingDelay = kDyingDelay;
    state_.Phase = Raised(state_.Phase, LevelPhase::Dying);
}

}  // namespace gw
