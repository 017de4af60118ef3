// The player's character: walks, jumps, lands on platforms, scrolls the
// level past itself, strikes with the cord, throws stakes and gets hurt.
// One hero lives for the whole run inside TGame.
#pragma once

#include <array>
#include <cstdint>

#include "actors/hero_missile.h"
#include "actors/particle_slot.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class GameContext;
class TGame;

class THero {
public:
    static constexpr int kMissileCount = 20;
    static constexpr int kPuffCount = 40;
    static constexpr int kSparkCount = 10;
    static constexpr long double kGroundY = -8.0L;
    static constexpr std::int32_t kMaxScrollSteps = 12000;

    explicit THero(GameContext& game);
    THero(const THero&) = delete;
    THero& operator=(const THero&) = delete;

    void Init();     // engine objects and the start state
    void Rebuild();  // engine objects again after a restart, state kept
    void Place();
    void Update();  // one frame of play

    // Back to the start pose of a level (TGame::LeaveLevel).
    void ResetForLevel();
    // Frees every puff slot (TGame::StartLevel).
    void FreePuffs();
    // Puts cord frame `frame` on the cord quad (power on: 3, power off: 1).
    void SetCordFrame(std::int32_t frame);

    bool OverlapsPlatform(long double dx, long double dy) const;
    void ScrollWorld();
    void TouchBonuses();
    void StartWalk(std::uint8_t facing);
    void StopWalk();
    void EnterAir(std::uint8_t facing);
    void StartAttack();
    void CordHit();
    void Hit(std::int32_t damage);

    // The vertical step of the jump table for a jump counter.
    static long double JumpStep(std::int32_t jumpCounter);

    TMeshSprite BodySprite;
    TMeshSprite CordSprite;
    // Texture tables by facing (0 left, 1 right); frames are 1-based, index 0 unused.
    std::array<std::int32_t, 2> StandTextures{};
    std::array<std::array<std::int32_t, 5>, 2> WalkTextures{};
    std::array<std::array<std::int32_t, 3>, 2> AirTextures{};
    std::array<std::array<std::int32_t, 3>, 2> AttackTextures{};
    std::array<std::array<std::int32_t, 5>, 2> HurtTextures{};
    std::array<std::array<std::int32_t, 5>, 2> CordTextures{};
    std::array<THeroMissile, kMissileCount> Missiles{};  // slots 1..20 at 0..19
    std::int32_t ScrollSteps = 0;
    long double X = -10.0L, Y = kGroundY;
    long double HalfHeight = 1.8L;
    long double HalfWidth = 1.6L;
    std::uint8_t Facing = 1;
    std::uint32_t AnimTick = 0;
    std::int32_t Frame = 1;
    std::int32_t CordFrame = 1;
    std::int32_t JumpCounter = 0;
    std::uint32_t StepSoundTick = 0;
    std::uint32_t PuffTick = 0;
    bool Attacking = false;
    bool Standing = true;
    bool Walking = false;
    bool Falling = false;
    bool Rising = false;
    bool Hurt = false;
    bool Throwing = false;
    std::int32_t SoundStep = 0, SoundJump = 0, SoundDamage = 0, SoundDie = 0, SoundThrow = 0, SoundCord = 0;
    std::array<ParticleSlot, kPuffCount> Puffs{};    // slots 1..40 at 0..39
    std::array<ParticleSlot, kSparkCount> Sparks{};  // slots 1..10 at 0..9
    bool CordArmed = false;
    std::int32_t PlatformIndex = 0;  // 0-based index into TGame::Platforms

private:
    TGame& Game() const;
    bool SoundOn() const;
    void MakeEngineObjects();
    void SwapBody(std::int32_t outgoing, std::int32_t incoming);
    void SwapCord(std::int32_t outgoing, std::int32_t incoming);
    void SizeBody(float width, float height);
    void CordFollowsFacing(std::uint8_t oldFacing);
    std::int32_t CurrentBodyTexture() const;

    void RunEffects();
    void ReadKeys();
    bool StandingTest();  // true when a fall began
    void AttackStep();
    void HurtStep();
    void WalkingStep();
    void RisingStep();
    void FallingStep();
    bool SideStep(bool testPlatforms);  // one 0.05 sub-step toward Facing
    void LandOnGround();
    void EndFall();  // the stand pose after a landing, placed
    ParticleSlot* FreePuff();
    void Spark();
    void LaunchMissile();

    GameContext& game_;
    bool fallStarted_ = false;  // the standing test began a fall this frame
};

}  // namespace gw
