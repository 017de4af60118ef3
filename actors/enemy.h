// The monsters: the abstract TEnemy and its three kinds. A monster patrols,
// attacks the hero within its reach, takes hits from the cord and the stakes
// and dies, leaving its body in the level. Every monster makes its own
// textures from the image blobs TGame keeps, and destroys them with itself.
#pragma once

#include <array>
#include <cstdint>

#include "actors/box.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class GameContext;
class TGame;

// What tells one kind from another: pictures, sizes, sounds, health, score.
struct TEnemyKind {
    int firstBlob;         // blob number of entry 0 in TGame::MonsterFrames
    std::int32_t firstId;  // texture id of entry 0
    int walkFrames, attackFrames, dieFrames;
    std::array<int, 2> walkEntry, attackEntry, dieEntry;  // first entry, facing left / right
    int initPriority, rebuildPriority;
    float walkW, walkH, attackW, attackH, dieW, dieH;
    std::int32_t health;
    std::int32_t score;
    const char* attackSound;
    const char* dieSound;
};

extern const TEnemyKind kZombieKind;
extern const TEnemyKind kWitchKind;
extern const TEnemyKind kSkeletKind;

// The least time between two attacks of one monster, in ms.
std::uint32_t AttackInterval(std::int32_t level);

class TEnemy {
public:
    static constexpr int kMaxFrames = 4;

    TEnemy(GameContext& game, const TEnemyKind& kind);
    virtual ~TEnemy();  // frees the quad, the textures and the four sounds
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
    virtual TBox ReachBox() const;  // where the blow lands; the zombie's by default

    TMeshSprite Sprite;
    long double X = 0, Y = 0;
    long double HalfHeight = 0;
    long double HalfWidth = 0;
    std::uint8_t Facing = 0;
    std::int32_t Frame = 0;
    std::uint32_t AnimTick = 0;
    bool Walking = false;
    bool Attacking = false;
    bool Dying = false;
    bool Dead = false;
    std::int32_t PatrolCounter = 0;
    std::int32_t Health = 0;
    std::uint32_t StepSoundTick = 0;
    std::uint32_t LastAttackTick = 0;
    std::uint32_t TrailTick = 0;
    std::int32_t SoundStep = 0;
    std::int32_t SoundStakeHit = 0;
    std::int32_t SoundDie = 0;
    std::int32_t SoundAttack = 0;

    // Frame textures by facing; frames 1-based, index 0 unused.
    using FrameTable = std::array<std::array<std::int32_t, kMaxFrames + 1>, 2>;
    FrameTable WalkTextures{};
    FrameTable AttackTextures{};
    FrameTable DieTextures{};

    const TEnemyKind& Kind() const { return kind_; }

protected:
    // The shared behaviour, told once on the zombie; kinds call these.
    void InitCommon(int priority);
    void RebuildCommon(int priority);
    void PlaceCommon();
    void HitCommon(std::int32_t damage);
    void DyingStep();
    // A frame of a monster on the ground: dying, or patrolling and attacking.
    void GroundStep(bool trail);
    void PatrolStep();
    void StepSound();
    void WalkAnimation();
    void ReachTest();
    void AttackStep();
    void ZombieTrail();
    void WitchTrail();
    void Size(float width, float height);

    TGame& Game() const;
    bool SoundOn() const;
    void Swap(std::int32_t outgoing, std::int32_t incoming);
    std::int32_t RandomSign();  // 1 or -1

    GameContext& game_;

private:
    void MakeEngineObjects(int priority);
    void FreeEngineObjects();
    const TEnemyKind& kind_;
};

class TZombie final : public TEnemy {
public:
    explicit TZombie(GameContext& game);
    void Update() override;
};

class TWitch final : public TEnemy {
public:
    explicit TWitch(GameContext& game);
    void Init() override;
    void Update() override;
    TBox ReachBox() const override;

    // The height of flight figure `figure` at phase p over base height b.
    static long double FigureHeight(std::int32_t figure, long double p, long double b);

    long double FlightPhase = 0;
    std::int32_t FlightFigure = 0;
    long double BaseY = 0;

private:
    void Fly();
};

class TSkelet final : public TEnemy {
public:
    explicit TSkelet(GameContext& game);
    void Rebuild() override;
    void Update() override;

    std::int32_t RiseCounter = 0;
};

}  // namespace gw
