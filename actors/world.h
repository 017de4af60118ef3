// What an actor may read and do in the level it lives in: the platforms,
// monsters and pick-ups, the game's counters, the engine and its sounds,
// and the time. The game object implements it; actors see nothing else of
// the game, so they depend on no layer above their own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "actors/particle_slot.h"

namespace gw {

class Engine;
class GamePaths;
class TBonus;
class TEnemy;
class THero;
class TPlatform;
struct TBlob;

// Index of each pick-up kind's picture among the textures the game keeps.
enum class BonusPicture : std::uint8_t {
    Score10 = 0,
    Score50,
    Score100,
    Life,
    Health,
    HugeHealth,
    Ammo,
    SuperCord
};

// The two shared tables of the monsters' trails.
enum class MonsterTrail : std::uint8_t { None, Zombie, Witch };

class World {
public:
    virtual ~World() = default;

    // --- the services ---
    virtual Engine& engine() = 0;
    virtual const GamePaths& paths() const = 0;
    // The millisecond tick count (wraps like a 32-bit counter).
    virtual std::uint32_t Now() = 0;
    // A random integer in [0, n), from the level's one generator.
    virtual std::int32_t rnd(std::int32_t n) = 0;
    // The last frame's length over 1/75 s; only the world scroll is scaled by it.
    virtual double FrameFactor() const = 0;
    // A sound effect from its start, or only when not already playing; both
    // only with the player's sound switched on.
    virtual void PlaySound(std::int32_t sound) = 0;
    virtual void StartSound(std::int32_t sound) = 0;

    // --- the level ---
    virtual std::span<const std::unique_ptr<TPlatform>> LevelPlatforms() = 0;
    virtual std::span<const std::unique_ptr<TEnemy>> LevelMonsters() = 0;
    virtual std::span<const std::unique_ptr<TBonus>> LevelBonuses() = 0;
    virtual THero* Player() = 0;  // none while the game has no hero yet
    // Moves the sky by d pixels and every other level object and trail by e
    // game units (the hero moves his own puffs and sparks).
    virtual void ScrollLevel(float d, float e) = 0;
    virtual std::span<ParticleSlot> TrailSlots(MonsterTrail trail) = 0;
    virtual std::int32_t BonusTexture(BonusPicture picture) const = 0;
    // Monster picture blob 1..50: zombie 1..18, witch 19..30, skeleton 31..50.
    virtual const TBlob& MonsterFrame(int blob) const = 0;

    // --- the counters and the game around the hero ---
    virtual std::int32_t Score() const = 0;
    virtual void SetScore(std::int32_t value) = 0;  // a negative score is ignored
    virtual std::int32_t Level() const = 0;
    virtual std::int32_t Lives() const = 0;
    virtual void SetLives(std::int32_t value) = 0;
    virtual std::int32_t Health() const = 0;
    virtual void SetHealth(std::int32_t value) = 0;
    virtual std::int32_t Ammo() const = 0;
    virtual void SetAmmo(std::int32_t value) = 0;
    // Puts the picture of a health on the HUD's icon; out of range shows nothing new.
    virtual void ShowHealthPicture(std::int32_t health) = 0;
    // The special weapon: doubles the cord's blows while on.
    virtual bool PowerOn() const = 0;
    virtual void StartPower() = 0;
    // The guard after a restart, during which the hero takes no damage.
    virtual bool Blinking() const = 0;
    // The last death frame is over: the splash shows and the game's death delay runs.
    virtual void StartDyingDelay() = 0;
};

}  // namespace gw
