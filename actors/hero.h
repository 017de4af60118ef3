// The player's character: walks, jumps, lands on platforms, scrolls the
// level past itself, strikes with the cord, throws stakes and gets hurt.
// One hero lives for the whole run inside the game.
#pragma once

#include <array>
#include <cstdint>

#include "actors/actor_state.h"
#include "actors/box.h"
#include "actors/frame_table.h"
#include "actors/hero_missile.h"
#include "actors/particle_slot.h"
#include "actors/rules.h"
#include "actors/timer.h"
#include "actors/world.h"
#include "sprites/mesh_sprite.h"
#include "sprites/owned_handle.h"

namespace gw {

class THero : public HeroState {
public:
    static constexpr int kMissileCount = 20;
    static constexpr int kPuffCount = 40;
    static constexpr int kSparkCount = 10;
    static constexpr std::int32_t kMaxScrollSteps = 12000;

    explicit THero(World& world);
    THero(const THero&) = delete;
    THero& operator=(const THero&) = delete;

    void Init();     // engine objects and the start state
    void Rebuild();  // engine objects again after a restart, state kept
    void Place();
    void Update();  // one frame of play

    // Back to the start pose of a level.
    void ResetForLevel();
    // With ResetForLevel, all the game before left: stakes in flight,
    // sparks, puffs, the animation clocks; the hero as a new game finds him
    // in any program.
    void ResetForGame();
    // Frees every puff slot (a new level starts).
    void FreePuffs();
    // Puts cord frame `frame` on the cord quad (power on: 3, power off: 1).
    void SetCordFrame(std::int32_t frame);

    TBox Box() const { return MakeBox(X, Y, HalfWidth, HalfHeight); }
    bool OverlapsPlatform(double dx, double dy) const;
    void ScrollWorld();
    void TouchBonuses();
    void StartWalk(std::uint8_t facing);
    void StopWalk();
    // Into the air, or turning there, in the given air pose (rising or falling).
    void EnterAir(std::uint8_t facing, HeroPose air);
    void StartAttack(HeroAction kind);
    void CordHit();
    void Hit(std::int32_t damage);

    // The vertical step of the jump table for a jump counter.
    static double JumpStep(std::int32_t jumpCounter);

    // --- the state ---
    HeroPose Pose() const { return pose_; }
    HeroAction Action() const { return action_; }
    // Puts the hero in a pose at once; the body keeps what it shows.
    void SetPose(HeroPose pose) { pose_ = pose; }
    bool Standing() const { return pose_ == HeroPose::Standing || pose_ == HeroPose::Slipping; }
    bool Walking() const { return pose_ == HeroPose::Walking; }
    bool Rising() const { return pose_ == HeroPose::Rising; }
    bool Falling() const { return pose_ == HeroPose::Falling || pose_ == HeroPose::Slipping; }
    bool InAir() const { return Rising() || Falling(); }
    bool Attacking() const {
        return action_ == HeroAction::Striking || action_ == HeroAction::Throwing ||
               action_ == HeroAction::Thrown;
    }
    bool Hurt() const { return action_ == HeroAction::Hurt; }
    bool Throwing() const { return action_ == HeroAction::Throwing; }
    bool CordArmed() const { return action_ == HeroAction::Striking; }
    // The body's picture for the state, facing and frame: what the body quad
    // shows after every change, and what a new quad gets after a restart.
    std::int32_t Picture() const;

    TMeshSprite BodySprite;
    TMeshSprite CordSprite;
    std::array<OwnedTexture, 2> StandTextures;  // one picture a facing
    FrameTable<4> WalkTextures;
    FrameTable<2> AirTextures;  // 1 rising, 2 falling
    FrameTable<2> AttackTextures;
    FrameTable<4> HurtTextures;
    FrameTable<4> CordTextures;                          // 1..2 plain, 3..4 powered
    std::array<THeroMissile, kMissileCount> Missiles{};  // slots 1..20 at 0..19
    OwnedSound SoundStep, SoundJump, SoundDamage, SoundDie, SoundThrow, SoundCord;
    std::array<ParticleSlot, kPuffCount> Puffs{};    // slots 1..40 at 0..39
    std::array<ParticleSlot, kSparkCount> Sparks{};  // slots 1..10 at 0..9

private:
    void MakeEngineObjects();
    // Moves to a new state, facing and frame, and swaps the body from the
    // old picture to the new one.
    void Become(HeroPose pose, HeroAction action, std::uint8_t facing, std::int32_t frame);
    void SwapCord(std::int32_t outgoing, std::int32_t incoming);
    void SizeBody(float width, float height);
    void CordFollowsFacing(std::uint8_t oldFacing);

    void RunEffects();
    void ReadKeys();
    bool StandingTest();  // true when a fall began
    void AttackStep();
    void HurtStep();
    void WalkingStep();
    void AirDrift(bool testPlatforms);
    void RisingStep();
    void FallingStep();
    bool SideStep(bool testPlatforms);  // one 0.05 sub-step toward Facing
    void LandOnGround();
    void EndFall();  // the stand pose after a landing, placed
    void Spark();
    void LaunchMissile();

    World& world_;
};

}  // namespace gw
