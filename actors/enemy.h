// The monsters: the abstract TEnemy and its three kinds. A monster patrols,
// attacks the hero within its reach, takes hits from the cord and the stakes
// and dies, leaving its body in the level. Every monster makes its own
// textures from the picture blobs the game keeps, and destroys them with
// itself.
#pragma once

#include <array>
#include <cstdint>

#include "actors/actor_state.h"
#include "actors/box.h"
#include "actors/frame_table.h"
#include "actors/timer.h"
#include "actors/world.h"
#include "sprites/mesh_sprite.h"
#include "sprites/owned_handle.h"

namespace gw {

// What tells one kind from another: pictures, sizes, sounds, health, score.
struct TEnemyKind {
    const char* name;      // in the state dump
    int firstBlob;         // blob number of entry 0 among the monster blobs
    std::int32_t firstId;  // texture id of entry 0
    int walkFrames, attackFrames, dieFrames;
    std::array<int, 2> walkEntry, attackEntry, dieEntry;  // first entry, facing left / right
    int initPriority, rebuildPriority;
    float walkW, walkH, attackW, attackH, dieW, dieH;
    std::int32_t health;
    std::int32_t score;
    const char* attackSound;
    const char* dieSound;
    MonsterTrail trail;
    double trailLife;     // seconds a trail particle sprays
    bool trailScattersY;  // around the body, or else hanging trailDrop below it
    double trailDrop;
};

extern const TEnemyKind kZombieKind;
extern const TEnemyKind kWitchKind;
extern const TEnemyKind kSkeletKind;

// The least time between two attacks of one monster, in ms.
std::uint32_t AttackInterval(std::int32_t level);

class TEnemy : public EnemyState {
public:
    static constexpr int kMaxFrames = 4;

    TEnemy(World& world, const TEnemyKind& kind);
    virtual ~TEnemy() = default;
    TEnemy(const TEnemy&) = delete;
    TEnemy& operator=(const TEnemy&) = delete;

    // The shared behaviour; a kind overrides what it does differently.
    virtual void Rebuild();
    virtual void Init();
    virtual void Update() = 0;
    virtual void Place();
    virtual void Hit(std::int32_t damage);
    virtual void SizeWalk();
    virtual void SizeAttack();
    virtual void SizeDie();

    TBox StandardBox() const;
    virtual TBox ReachBox() const;  // where the blow lands; shifted left by default

    MonsterState State() const { return state_; }
    // Puts the monster in a state at once; its quad keeps what it shows.
    void SetState(MonsterState state) { state_ = state; }
    bool Walking() const { return state_ == MonsterState::Walking; }
    bool Attacking() const { return state_ == MonsterState::Attacking; }
    bool Dying() const { return state_ == MonsterState::Dying; }
    bool Dead() const { return state_ == MonsterState::Dead; }
    // The picture of the state and frame: what the quad shows, and what a
    // new quad gets after an engine restart. A dead body has none of its
    // own: its quad keeps the last dying frame.
    std::int32_t Picture() const;

    TMeshSprite Sprite;
    OwnedSound SoundStep;
    OwnedSound SoundStakeHit;
    OwnedSound SoundDie;
    OwnedSound SoundAttack;

    FrameTable<kMaxFrames> WalkTextures;
    FrameTable<kMaxFrames> AttackTextures;
    FrameTable<kMaxFrames> DieTextures;

    const TEnemyKind& Kind() const { return kind_; }

protected:
    void InitCommon(int priority);
    void RebuildCommon(int priority);
    void DyingStep();
    // A frame of a monster on the ground: dying, or patrolling and attacking.
    void GroundStep();
    void PatrolStep();
    void StepSound();
    void WalkAnimation();
    void ReachTest();
    void AttackStep();
    void TrailStep();
    void Size(float width, float height);
    // Moves to a state and frame, the quad from the old picture to the new.
    void Become(MonsterState state, std::int32_t frame);
    std::int32_t RandomSign();  // 1 or -1

    World& world_;

private:
    void MakeEngineObjects(int priority);

    const TEnemyKind& kind_;
};

class TZombie final : public TEnemy {
public:
    explicit TZombie(World& world);
    void Update() override;
};

class TWitch final : public TEnemy, public WitchFlight {
public:
    explicit TWitch(World& world);
    void Init() override;
    void Update() override;
    TBox ReachBox() const override;

    // The height of flight figure `figure` at phase p over base height b.
    static double FigureHeight(std::int32_t figure, double p, double b);

private:
    void Fly();
};

class TSkelet final : public TEnemy, public SkeletonRise {
public:
    explicit TSkelet(World& world);
    void Rebuild() override;
    void Update() override;
};

}  // namespace gw
