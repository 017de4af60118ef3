// The one game object: counters, the hero, the level's actors, the HUD and
// the level's lifecycle. It is the world the actors live in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "actors/mesh_number.h"
#include "actors/particle_slot.h"
#include "actors/world.h"
#include "scene/end_message.h"
#include "scene/hud.h"
#include "scene/level_phase.h"
#include "sprites/mesh_sprite.h"
#include "sprites/texture_pack.h"

namespace gw {

class GameContext;
class TGrave;

// Any fixed value serves; the counters are never held in plain form.
inline constexpr std::uint32_t kCounterMask = 0x5A3C96E1u;

inline constexpr int kZombieParticleSlots = 50;
inline constexpr int kWitchParticleSlots = 100;

// The super cord's strength: on, and the seconds it has left.
struct PowerUp {
    bool Active = false;
    double Time = 0;
};

class TGame final : public World {
public:
    explicit TGame(GameContext& context);
    ~TGame() override;
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // --- guarded counters ---
    std::int32_t Score() const override { return Unmask(score_); }
    void SetScore(std::int32_t value) override {  // a negative score is ignored
        if (value >= 0) score_ = Mask(value);
    }
    std::int32_t Level() const override { return Unmask(level_); }
    void SetLevel(std::int32_t value) { level_ = Mask(value); }
    std::int32_t Lives() const override { return Unmask(lives_); }
    void SetLives(std::int32_t value) override { lives_ = Mask(value); }
    std::int32_t Health() const override { return Unmask(health_); }
    void SetHealth(std::int32_t value) override { health_ = Mask(value); }
    std::int32_t Ammo() const override { return Unmask(ammo_); }
    void SetAmmo(std::int32_t value) override { ammo_ = Mask(value); }
    // The stored form of the score, for tests of the guard.
    std::uint32_t StoredScore() const { return score_; }

    // --- lifecycle ---
    void NewGame();
    void LeaveLevel();
    void StartLevel();  // builds and starts the level after the current one
    void CreateResources();
    void RecreateResources();
    void GenerateScenery();
    void GenerateMonsters();

    // --- per frame ---
    void Update();   // one frame of play
    void DrawHud();  // the HUD of a running level

    // --- the world of the actors ---
    Engine& engine() override;
    const GamePaths& paths() const override;
    std::uint32_t Now() override;
    std::int32_t rnd(std::int32_t n) override;
    double FrameFactor() const override;
    void PlaySound(std::int32_t sound) override;
    void StartSound(std::int32_t sound) override;
    std::span<const std::unique_ptr<TPlatform>> LevelPlatforms() override { return Platforms; }
    std::span<const std::unique_ptr<TEnemy>> LevelMonsters() override { return Monsters; }
    std::span<const std::unique_ptr<TBonus>> LevelBonuses() override { return Bonuses; }
    THero* Player() override { return Hero.get(); }
    void ScrollLevel(float d, float e) override;
    std::span<ParticleSlot> TrailSlots(MonsterTrail trail) override;
    std::int32_t BonusTexture(BonusPicture picture) const override;
    const TBlob& MonsterFrame(int blob) const override;
    bool PowerOn() const override { return Power.Active; }
    // The special weapon: on for 15 s (when not on already), and its end.
    void StartPower() override;
    void EndPower();
    bool Blinking() const override { return BlinkTime >= 0; }
    void StartDyingDelay() override;
    void ShowHealthPicture(std::int32_t health) override { Hud.ShowHealthPicture(engine(), health); }

    std::unique_ptr<THero> Hero;
    std::array<TMeshSprite, 5> Backgrounds;          // 1..4 used
    std::array<std::int32_t, 3> PlatformTextures{};  // by kind 1..2
    std::array<std::int32_t, 8> BonusTextures{};     // by BonusPicture
    std::array<std::int32_t, 3> GraveTextures{};     // by kind 1..2
    EndMessage CompleteMessage;                      // "LEVEL COMPLETE!"
    EndMessage TimeOverMessage;                      // "TIME IS OVER!"
    THud Hud;
    bool ResourcesCreated = false;
    std::vector<std::unique_ptr<TPlatform>> Platforms;
    std::vector<std::unique_ptr<TEnemy>> Monsters;
    std::vector<std::unique_ptr<TBonus>> Bonuses;
    std::vector<std::unique_ptr<TGrave>> Graves;
    LevelPhase Phase = LevelPhase::Playing;
    double GameOverDelay = 0;
    double TimeLeft = 0;
    TMeshSprite DeathSplash;
    double DyingDelay = 0;
    double BlinkTime = 0;
    PowerUp Power;
    std::array<TBlob, 51> MonsterFrames;  // 1..50: zombie 1..18, witch 19..30, skeleton 31..50
    std::int32_t SoundLevelComplete = 0;
    std::int32_t SoundGameOver = 0;
    std::int32_t SoundOutOfTime = 0;

    // The monsters' trails.
    std::array<ParticleSlot, kZombieParticleSlots> ZombieParticles;
    std::array<ParticleSlot, kWitchParticleSlots> WitchParticles;

private:
    // The frame of each phase; see LevelPhase.
    void PlayFrame();
    void CompleteFrame();
    void TimeOverFrame();
    void DyingFrame();
    void GameOverFrame();
    void SinkHero();
    void RunTrails(std::span<ParticleSlot> slots);
    // Out of time or of health: the level again while a life is left, else
    // the game is over. True when the level starts again.
    bool LoseLife();

    static std::uint32_t Mask(std::int32_t value) { return static_cast<std::uint32_t>(value) ^ kCounterMask; }
    static std::int32_t Unmask(std::uint32_t stored) {
        return static_cast<std::int32_t>(stored ^ kCounterMask);
    }

    GameContext& context_;
    std::uint32_t score_ = kCounterMask;
    std::uint32_t level_ = kCounterMask;
    std::uint32_t lives_ = kCounterMask;
    std::uint32_t health_ = kCounterMask;
    std::uint32_t ammo_ = kCounterMask;
};

// Music loops: "1" the menu music, "2" the game music, only with music on.
void PlayMusic(GameContext& game, std::string_view name);
// Stops both loops, whatever the name says.
void StopMusic(GameContext& game, std::string_view name);

// Every quad of a level and its HUD, shown or hidden at once.
void ShowScene(GameContext& game);
void HideScene(GameContext& game);
// The menu backdrop and its three pulsing decorations.
void ShowMenuBackdrop(GameContext& game);
// The loading bar's next picture, drawn at once.
void ProgressStep(GameContext& game);

}  // namespace gw
