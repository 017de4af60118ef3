// What play changes in each actor, as plain values: where it stands, its
// box, its pose, counters and clocks. No engine handle lives here; an
// actor's class adds its quads, textures and sounds around its state.
#pragma once

#include <cstdint>
#include <type_traits>

#include "actors/rules.h"
#include "actors/timer.h"

namespace gw {

struct PlatformState {
    std::uint8_t Kind = 0;  // 1 a ledge, 2 a large platform
    double X = 0;
    double Y = 0;
    double HalfHeight = 0;
    double HalfWidth = 0;

    friend bool operator==(const PlatformState&, const PlatformState&) = default;
};

struct GraveState {
    std::uint8_t Kind = 0;
    double X = 0;  // centre of the picture, game units
    double Y = 0;

    friend bool operator==(const GraveState&, const GraveState&) = default;
};

struct BonusState {
    double X = 0;
    double Y = 0;
    double HalfHeight = 0.4;
    double HalfWidth = 0.4;
    bool Taken = false;
    double Phase = 0;  // of the pulse

    friend bool operator==(const BonusState&, const BonusState&) = default;
};

struct MissileState {
    std::uint8_t Facing = 0;
    double X = 0, Y = 0;
    double HalfHeight = 0.44;
    double HalfWidth = 0.44;
    std::int32_t Age = 0;
    bool Free = true;

    friend bool operator==(const MissileState&, const MissileState&) = default;
};

// A monster's one state. A new monster has none until Init.
enum class MonsterState : std::uint8_t { None, Walking, Attacking, Dying, Dead };

struct EnemyState {
    double X = 0, Y = 0;
    double HalfHeight = 0;
    double HalfWidth = 0;
    std::uint8_t Facing = 0;
    std::int32_t Frame = 0;
    Timer AnimTick;
    std::int32_t PatrolCounter = 0;
    std::int32_t Health = 0;
    Timer StepSoundTick;
    Timer LastAttackTick;
    Timer TrailTick;

    friend bool operator==(const EnemyState&, const EnemyState&) = default;

protected:
    MonsterState state_ = MonsterState::None;
};

// Where the hero's body is. The standing, walking, rising and falling flags
// are read from it.
enum class HeroPose : std::uint8_t {
    Standing,
    Walking,
    Rising,
    Falling,
    // Lost the ground in mid-strike: falls, yet counts as standing until it
    // lands; frame 1 shows it standing, frame 2 falling.
    Slipping,
    // A walk cut short by a blow: no pose until the hurt ends.
    Knocked,
};

// What the hero does on top of its pose; attacking and hurt are read from it.
enum class HeroAction : std::uint8_t {
    None,
    Striking,  // the cord, from the strike key
    Throwing,  // a throw before its stake leaves
    Thrown,    // the rest of a throw: the cord runs on unseen
    Hurt,      // hurt, or dying once health is gone
};

struct HeroState {
    std::int32_t ScrollSteps = 0;
    double X = -10.0, Y = kGroundY;
    double HalfHeight = 1.8;
    double HalfWidth = 1.6;
    std::uint8_t Facing = 1;
    Timer AnimTick;
    std::int32_t Frame = 1;
    std::int32_t CordFrame = 1;
    std::int32_t JumpCounter = 0;
    Timer StepSoundTick;
    Timer PuffTick;
    std::int32_t PlatformIndex = 0;  // 0-based index into the level's platforms

    friend bool operator==(const HeroState&, const HeroState&) = default;

protected:
    HeroPose pose_ = HeroPose::Standing;
    HeroAction action_ = HeroAction::None;
};

// What a witch adds: the figure she flies and where she is along it.
struct WitchFlight {
    double FlightPhase = 0;
    std::int32_t FlightFigure = 0;
    double BaseY = 0;

    friend bool operator==(const WitchFlight&, const WitchFlight&) = default;
};

// What a skeleton adds: the frames left of its rising from the ground.
struct SkeletonRise {
    std::int32_t RiseCounter = 0;

    friend bool operator==(const SkeletonRise&, const SkeletonRise&) = default;
};

// Copied, compared and kept as bytes: nothing here may own an engine object.
static_assert(std::is_trivially_copyable_v<PlatformState> && std::is_trivially_copyable_v<GraveState> &&
              std::is_trivially_copyable_v<BonusState> && std::is_trivially_copyable_v<MissileState> &&
              std::is_trivially_copyable_v<EnemyState> && std::is_trivially_copyable_v<HeroState> &&
              std::is_trivially_copyable_v<WitchFlight> && std::is_trivially_copyable_v<SkeletonRise>);

}  // namespace gw
