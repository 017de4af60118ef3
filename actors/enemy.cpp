// What all monsters share: their engine objects, the patrol, the attack, the
// hits and the dying animation. The kinds differ in the table below and in
// the order they run these steps.
#include "actors/enemy.h"

#include <cmath>
#include <cstdlib>

#include "actors/hero.h"
#include "actors/rules.h"
#include "sprites/draw_priority.h"
#include "sprites/texture_ids.h"
#include "sprites/texture_pack.h"
#include "sprites/virtual_screen.h"

namespace gw {

// clang-format off
const TEnemyKind kZombieKind{
    .name = "zombie", .firstBlob = 1, .firstId = kZombieIdBase,
    .walkFrames = 4, .attackFrames = 2, .dieFrames = 3,
    .walkEntry = {0, 9}, .attackEntry = {4, 13}, .dieEntry = {6, 15},
    .initPriority = kPriorityMonster, .rebuildPriority = kPriorityRebuiltWalker,
    .walkW = 92, .walkH = 126, .attackW = 140, .attackH = 132, .dieW = 122, .dieH = 130,
    .health = 2, .score = 50,
    .attackSound = "sound/zombie_hit.wav", .dieSound = "sound/zombie_die.wav",
    .trail = MonsterTrail::Zombie, .trailLife = 0.3, .trailScattersY = true, .trailDrop = 0};
// Six pictures a facing (1 walking, 2 attacking, 3 dying), so the right-facing entries are the
// left ones plus 6. Blobs run on from kind to kind: the zombie's 18 start at 1, these 12 at 19 and
// the skeleton's at 31, so a changed frame count moves the numbers after it.
const TEnemyKind kWitchKind{
    .name = "witch", .firstBlob = 19, .firstId = kWitchIdBase,
    .walkFrames = 1, .attackFrames = 2, .dieFrames = 3,
    .walkEntry = {0, 6}, .attackEntry = {1, 7}, .dieEntry = {3, 9},
    .initPriority = kPriorityMonster, .rebuildPriority = kPriorityMonster,
    .walkW = 140, .walkH = 170, .attackW = 150, .attackH = 254, .dieW = 142, .dieH = 140,
    .health = 1, .score = 100,
    .attackSound = "sound/witch_hit.wav", .dieSound = "sound/witch_die.wav",
    .trail = MonsterTrail::Witch, .trailLife = 0.5, .trailScattersY = false, .trailDrop = 2.6};
const TEnemyKind kSkeletKind{
    .name = "skeleton", .firstBlob = 31, .firstId = kSkeletIdBase,
    .walkFrames = 4, .attackFrames = 2, .dieFrames = 4,
    .walkEntry = {0, 10}, .attackEntry = {4, 14}, .dieEntry = {6, 16},
    .initPriority = kPriorityMonster, .rebuildPriority = kPriorityRebuiltWalker,
    .walkW = 84, .walkH = 146, .attackW = 160, .attackH = 130, .dieW = 134, .dieH = 130,
    .health = 2, .score = 75,
    .attackSound = "sound/skelet_hit.wav", .dieSound = "sound/skelet_die.wav",
    .trail = MonsterTrail::None, .trailLife = 0, .trailScattersY = false, .trailDrop = 0};
// clang-format on

namespace {
constexpr std::uint32_t kStepSoundMs = 150;
constexpr std::uint32_t kTrailMs = 50;
constexpr double kOnScreen = 16;  // |x| within which trails and steps are made
constexpr double kPatrolStep = 0.133;
}  // namespace

// Below level 5 the interval is fixed, which also keeps a level of 0 out of the division. From
// there it shrinks towards 300 ms: level 5 gives 450, level 10 gives 375.
std::uint32_t AttackInterval(std::int32_t level) {
    if (level < 5) return 500;
    return static_cast<std::uint32_t>(std::trunc(750.0 / level + 300.0));
}

TEnemy::TEnemy(World& world, const TEnemyKind& kind) : world_(world), kind_(kind) {}

std::int32_t TEnemy::Picture() const {
    switch (state_) {
        case MonsterState::Walking:
            return FrameOf(WalkTextures, Facing, Frame);
        case MonsterState::Attacking:
            return FrameOf(AttackTextures, Facing, Frame);
        case MonsterState::Dying:
            return FrameOf(DieTextures, Facing, Frame);
        case MonsterState::None:
        case MonsterState::Dead:
            break;
    }
    return 0;
}

// The old picture is worked out first because Picture reads the state and frame; asked after the
// change it would name the new picture, and the old one would not be swapped out.
void TEnemy::Become(MonsterState state, std::int32_t frame) {
    const std::int32_t outgoing = Picture();
    state_ = state;
    Frame = frame;
    Engine& engine = world_.engine();
    engine.iMeshTextureSwap(Sprite.Mesh, outgoing);
    engine.iMeshTextureSwap(Sprite.Mesh, Picture());
}

std::int32_t TEnemy::RandomSign() {
    return 1 - 2 * world_.rnd(2);
}

void TEnemy::Size(float width, float height) {
    SizeMesh(world_.engine(), Sprite.Mesh, width, height);
}

TBox TEnemy::StandardBox() const {
    return MakeBox(X, Y, HalfWidth, HalfHeight);
}

TBox TEnemy::ReachBox() const {
    // Shifted 0.4 to the left whichever way the monster faces.
    TBox box = StandardBox();
    // With X at 10 and a half width of 1.6 the reach runs from 8.0 to 11.2, against 8.4 to 11.6
    // for the body.
    box.Left = static_cast<double>(X - HalfWidth - 0.4);
    box.Right = static_cast<double>(X + HalfWidth - 0.4);
    return box;
}

void TEnemy::MakeEngineObjects(int priority) {
    Engine& engine = world_.engine();
    Sprite = TMeshSprite::CreateBare(engine, priority);
    auto make = [&](FrameTable<kMaxFrames>& table, const std::array<int, 2>& firstEntry, int frames) {
        for (std::size_t f = 0; f < 2; ++f) {
            for (int i = 1; i <= frames && i <= kMaxFrames; ++i) {
                // A zombie's third walking frame facing right is entry 9 + 3 - 1 = 11, which is
                // blob 12 and texture id firstId + 11.
                const int entry = firstEntry[f] + i - 1;
                const TBlob& blob = world_.MonsterFrame(kind_.firstBlob + entry);
                table[f][static_cast<std::size_t>(i)] = OwnedTexture(
                    engine, engine.iTextureCreateFromMemory(blob.data(), blob.size(), kind_.firstId + entry));
            }
        }
    };
    make(WalkTextures, kind_.walkEntry, kind_.walkFrames);
    make(AttackTextures, kind_.attackEntry, kind_.attackFrames);
    make(DieTextures, kind_.dieEntry, kind_.dieFrames);
    SoundStep = OwnedSound(engine, engine.iSoundCreate("sound/monster_step.wav", 0));
    SoundStakeHit = OwnedSound(engine, engine.iSoundCreate("sound/kol_hit.wav", 0));
    SoundAttack = OwnedSound(engine, engine.iSoundCreate(kind_.attackSound, 0));
    SoundDie = OwnedSound(engine, engine.iSoundCreate(kind_.dieSound, 0));
}

// ReachTest comes last of the walking steps so that it tests the position PatrolStep has just set.
// The attack test is no else branch: a monster that begins its attack here goes on to AttackStep
// in the same frame.
void TEnemy::GroundStep() {
    if (Dead()) return;
    if (Dying()) {
        DyingStep();
        return;
    }
    if (Walking()) {
        TrailStep();
        StepSound();
        PatrolStep();
        WalkAnimation();
        ReachTest();
    }
    if (Attacking()) AttackStep();
}

void TEnemy::Init() {
    InitCommon(Kind().initPriority);
}
void TEnemy::Rebuild() {
    RebuildCommon(Kind().rebuildPriority);
}
void TEnemy::SizeWalk() {
    Size(Kind().walkW, Kind().walkH);
}
void TEnemy::SizeAttack() {
    Size(Kind().attackW, Kind().attackH);
}
void TEnemy::SizeDie() {
    Size(Kind().dieW, Kind().dieH);
}

void TEnemy::InitCommon(int priority) {
    MakeEngineObjects(priority);
    SizeWalk();
    Frame = 1;
    Facing = static_cast<std::uint8_t>(world_.rnd(2));
    state_ = MonsterState::Walking;
    world_.engine().iMeshTextureSwap(Sprite.Mesh, Picture());
    HalfHeight = 1.8;
    HalfWidth = 1.6;
    Health = kind_.health;
}

void TEnemy::RebuildCommon(int priority) {
    // The engine was closed: the old handles are gone with it.
    MakeEngineObjects(priority);
    SizeWalk();
    if (const std::int32_t picture = Picture()) world_.engine().iMeshTextureSwap(Sprite.Mesh, picture);
    // A new quad starts at the screen centre; a monster too far away to be
    // updated would stand there until the level next scrolls.
    Place();
}

void TEnemy::Place() {
    PlaceMesh(world_.engine(), Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y));
}

// A blow smaller than the remaining health is taken off it; one that equals or exceeds it kills
// without changing Health. A zombie with health 2 hit twice for 1 goes to 1, then starts dying.
void TEnemy::Hit(std::int32_t damage) {
    if (damage + 1 <= Health) {
        Health -= damage;
        return;
    }
    // Keeps later blows from playing the sound and adding the score a second time.
    if (Dying() || Dead()) return;
    if (Walking() || Attacking()) {
        Become(MonsterState::Dying, 1);
        AnimTick.Start(world_.Now());
    }
    world_.PlaySound(SoundDie);
    world_.SetScore(world_.Score() + kind_.score);
    // Become has already set this for a walking or attacking monster; the line is for one killed
    // in state None.
    state_ = MonsterState::Dying;
    SizeDie();
}

void TEnemy::DyingStep() {
    const std::uint32_t now = world_.Now();
    if (!AnimTick.Passed(now, kAnimationFrameMs)) return;
    if (Frame < kind_.dieFrames) {
        AnimTick.Start(now);
        Become(MonsterState::Dying, Frame + 1);
    } else {
        // Set directly and not through Become, which would swap out the last dying picture that
        // the body keeps.
        state_ = MonsterState::Dead;
    }
}

void TEnemy::TrailStep() {
    if (kind_.trail == MonsterTrail::None) return;
    // The clock is lapped before the distance and slot tests, so a monster out of view or without
    // a free slot skips its turn instead of making the particle later.
    if (!TrailTick.Lap(world_.Now(), kTrailMs)) return;
    if (std::fabs(static_cast<double>(X)) >= kOnScreen) return;
    ParticleSlot* slot = FreeSlot(world_.TrailSlots(kind_.trail));
    if (!slot) return;
    const std::int32_t s1 = RandomSign();
    const std::int32_t r1 = world_.rnd(30);
    // The cast makes the division a real one: a draw of 15 moves the particle 0.6 units to one
    // side, where whole numbers would give 0.
    const double x = X + static_cast<double>(s1) * r1 / 25;
    double y = Y - kind_.trailDrop;
    if (kind_.trailScattersY) {
        const std::int32_t s2 = RandomSign();
        const std::int32_t r2 = world_.rnd(30);
        y = Y - static_cast<double>(s2) * r2 / 25;
    }
    StartSpray(*slot, x, y, kind_.trailLife);
    world_.engine().iParticleLifeTimeSet(slot->System, 0.1f);
}

void TEnemy::StepSound() {
    if (!StepSoundTick.Lap(world_.Now(), kStepSoundMs)) return;
    if (std::fabs(static_cast<double>(X)) < kOnScreen) world_.PlaySound(SoundStep);
}

void TEnemy::PatrolStep() {
    // The counter holds the place along the patrol. At 100 or -100 the monster turns and the
    // counter restarts at 99 or -99, just inside the limit; left on the limit it would come back
    // to this branch every frame and never count down. The turning frame moves too, so a full leg
    // is 200 steps of 0.133, or 26.6 units.
    if (std::abs(PatrolCounter) < 100) {
        PatrolCounter += Facing == 0 ? -1 : 1;
    } else {
        const std::int32_t outgoing = Picture();
        if (PatrolCounter > 0) {
            PatrolCounter = 99;
            Facing = 0;
        } else {
            PatrolCounter = -99;
            Facing = 1;
        }
        Frame = 1;
        world_.engine().iMeshTextureSwap(Sprite.Mesh, outgoing);
        world_.engine().iMeshTextureSwap(Sprite.Mesh, Picture());
    }
    if (Facing == 0)
        X -= kPatrolStep;
    else
        X += kPatrolStep;
    Place();
}

void TEnemy::WalkAnimation() {
    if (!AnimTick.Lap(world_.Now(), kAnimationFrameMs)) return;
    Become(MonsterState::Walking, Frame >= kind_.walkFrames ? 1 : Frame + 1);
}

void TEnemy::ReachTest() {
    const THero* hero = world_.Player();
    if (!hero) return;
    const std::uint32_t now = world_.Now();
    // Overlap is tested before the attack clock, so the interval is used up only when there is a
    // hero to strike; the other way round, empty laps could delay the first attack.
    if (!BoxesOverlap(ReachBox(), hero->Box())) return;
    if (!LastAttackTick.Lap(now, AttackInterval(world_.Level()))) return;
    world_.PlaySound(SoundAttack);
    Become(MonsterState::Attacking, 1);
    SizeAttack();
    AnimTick.Start(now);
}

// Frames 1 and 2 last one interval each, and the blow is dealt as the second ends, so a hero who
// has left the body's box by then escapes it. Hit or miss, the monster walks on with its patrol
// counter where it stopped.
void TEnemy::AttackStep() {
    if (!AnimTick.Lap(world_.Now(), kAnimationFrameMs)) return;
    if (Frame + 1 == 2) {
        Become(MonsterState::Attacking, 2);
        return;
    }
    // The blow lands only on a hero still within the body's own box.
    if (THero* hero = world_.Player(); hero && BoxesOverlap(StandardBox(), hero->Box())) hero->Hit(1);
    Become(MonsterState::Walking, 1);
    SizeWalk();
}

}  // namespace gw
