// Who lives in the level: the hero, the four lists level generation fills
// and the monsters' two trail tables. The actors still carry their own
// quads, so this is not yet a plain value.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "actors/particle_slot.h"

namespace gw {

class TBonus;
class TEnemy;
class TGrave;
class THero;
class TPlatform;

inline constexpr int kZombieParticleSlots = 50;
inline constexpr int kWitchParticleSlots = 100;

struct LevelActors {
    std::unique_ptr<THero> Hero;
    std::vector<std::unique_ptr<TPlatform>> Platforms;
    std::vector<std::unique_ptr<TEnemy>> Monsters;
    std::vector<std::unique_ptr<TBonus>> Bonuses;
    std::vector<std::unique_ptr<TGrave>> Graves;
    std::array<ParticleSlot, kZombieParticleSlots> ZombieParticles;
    std::array<ParticleSlot, kWitchParticleSlots> WitchParticles;
};

}  // namespace gw
