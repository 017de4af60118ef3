// What all monsters share: their engine objects, the patrol, the attack, the
// hits and the dying animation. The kinds differ in the table below and in
// the order they run these steps.
#include "actors/enemy.h"

#include <cmath>
#include <cstdlib>

#include "actors/hero.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "sprites/virtual_screen.h"

namespace gw {

// clang-format off
const TEnemyKind kZombieKind{
    .firstBlob = 1, .firstId = 1001700,
    .walkFrames = 4, .attackFrames = 2, .dieFrames = 3,
    .walkEntry = {0, 9}, .attackEntry = {4, 13}, .dieEntry = {6, 15},
    .initPriority = 15, .rebuildPriority = 12,
    .walkW = 92, .walkH = 126, .attackW = 140, .attackH = 132, .dieW = 122, .dieH = 130,
    .health = 2, .score = 50,
    .attackSound = "sound/zombie_hit.wav", .dieSound = "sound/zombie_die.wav"};
const TEnemyKind kWitchKind{
    .firstBlob = 19, .firstId = 1001850,
    .walkFrames = 1, .attackFrames = 2, .dieFrames = 3,
    .walkEntry = {0, 6}, .attackEntry = {1, 7}, .dieEntry = {3, 9},
    .initPriority = 15, .rebuildPriority = 15,
    .walkW = 140, .walkH = 170, .attackW = 150, .attackH = 254, .dieW = 142, .dieH = 140,
    .health = 1, .score = 100,
    .attackSound = "sound/witch_hit.wav", .dieSound = "sound/witch_die.wav"};
const TEnemyKind kSkeletKind{
    .firstBlob = 31, .firstId = 1001920,
    .walkFrames = 4, .attackFrames = 2, .dieFrames = 4,
    .walkEntry = {0, 10}, .attackEntry = {4, 14}, .dieEntry = {6, 16},
    .initPriority = 15, .rebuildPriority = 12,
    .walkW = 84, .walkH = 146, .attackW = 160, .attackH = 130, .dieW = 134, .dieH = 130,
    .health = 2, .score = 75,
    .attackSound = "sound/skelet_hit.wav", .dieSound = "sound/skelet_die.wav"};
// clang-format on

std::uint32_t AttackInterval(std::int32_t level) {
    if (level < 5) return 500;
    return static_cast<std::uint32_t>(std::trunc(750.0L / level + 300.0L));
}

namespace {
template <std::size_t N>
std::int32_t FrameOf(const std::array<std::array<std::int32_t, N>, 2>& table, std::uint8_t facing,
                     std::int32_t frame) {
    if (facing > 1 || frame < 1 || frame >= static_cast<std::int32_t>(N)) return 0;
    return table[facing][static_cast<std::size_t>(frame)];
}
}  // namespace

TEnemy::TEnemy(GameContext& game, const TEnemyKind& kind) : game_(game), kind_(kind) {}

TEnemy::~TEnemy() {
    FreeEngineObjects();
}

TGame& TEnemy::Game() const {
    return *game_.Game;
}
bool TEnemy::SoundOn() const {
    return game_.Data.Settings.SoundOn == 1;
}

void TEnemy::Swap(std::int32_t outgoing, std::int32_t incoming) {
    game_.engine.iMeshTextureSwap(Sprite.Mesh, outgoing);
    game_.engine.iMeshTextureSwap(Sprite.Mesh, incoming);
}

std::int32_t TEnemy::RandomSign() {
    return 1 - 2 * game_.Random.rnd(2);
}

void TEnemy::Size(float width, float height) {
    SizeMesh(game_.engine, Sprite.Mesh, width, height);
}

TBox TEnemy::StandardBox() const {
    return MakeBox(X, Y, HalfWidth, HalfHeight);
}

TBox TEnemy::ReachBox() const {
    // Shifted 0.4 to the left whichever way the monster faces.
    TBox box = StandardBox();
    box.Left = static_cast<double>(X - HalfWidth - 0.4L);
    box.Right = static_cast<double>(X + HalfWidth - 0.4L);
    return box;
}

void TEnemy::MakeEngineObjects(int priority) {
    Engine& engine = game_.engine;
    Sprite = TMeshSprite::CreateBare(engine, priority);
    const TGame& game = Game();
    auto make = [&](FrameTable& table, const std::array<int, 2>& firstEntry, int frames) {
        for (std::size_t f = 0; f < 2; ++f) {
            for (int i = 1; i <= frames && i <= kMaxFrames; ++i) {
                const int entry = firstEntry[f] + i - 1;
                const TBlob& blob = game.MonsterFrames[static_cast<std::size_t>(kind_.firstBlob + entry)];
                table[f][static_cast<std::size_t>(i)] =
                    engine.iTextureCreateFromMemory(blob.data(), blob.size(), kind_.firstId + entry);
            }
        }
    };
    make(WalkTextures, kind_.walkEntry, kind_.walkFrames);
    make(AttackTextures, kind_.attackEntry, kind_.attackFrames);
    make(DieTextures, kind_.dieEntry, kind_.dieFrames);
    SoundStep = engine.iSoundCreate("sound/monster_step.wav", 0);
    SoundStakeHit = engine.iSoundCreate("sound/kol_hit.wav", 0);
    SoundAttack = engine.iSoundCreate(kind_.attackSound, 0);
    SoundDie = engine.iSoundCreate(kind_.dieSound, 0);
}

void TEnemy::FreeEngineObjects() {
    Engine& engine = game_.engine;
    Sprite.Destroy();
    for (FrameTable* table : {&WalkTextures, &AttackTextures, &DieTextures})
        for (auto& row : *table)
            for (std::int32_t& texture : row) {
                if (texture) engine.iTextureDestroy(texture);
                texture = 0;
            }
    for (std::int32_t* sound : {&SoundStep, &SoundStakeHit, &SoundAttack, &SoundDie}) {
        if (*sound) engine.iSoundDestroy(*sound);
        *sound = 0;
    }
}

void TEnemy::GroundStep(bool trail) {
    if (Dead) return;
    if (Dying) {
        DyingStep();
        return;
    }
    if (Walking) {
        if (trail) ZombieTrail();
        StepSound();
        PatrolStep();
        WalkAnimation();
        ReachTest();
    }
    if (Attacking) AttackStep();
}

void TEnemy::Init() { InitCommon(Kind().initPriority); }
void TEnemy::Rebuild() { RebuildCommon(Kind().rebuildPriority); }
void TEnemy::Place() { PlaceCommon(); }
void TEnemy::Hit(std::int32_t damage) { HitCommon(damage); }
void TEnemy::SizeWalk() { Size(Kind().walkW, Kind().walkH); }
void TEnemy::SizeAttack() { Size(Kind().attackW, Kind().attackH); }
void TEnemy::SizeDie() { Size(Kind().dieW, Kind().dieH); }

void TEnemy::InitCommon(int priority) {
    MakeEngineObjects(priority);
    SizeWalk();
    Frame = 1;
    Facing = static_cast<std::uint8_t>(game_.Random.rnd(2));
    Walking = true;
    game_.engine.iMeshTextureSwap(Sprite.Mesh, FrameOf(WalkTextures, Facing, 1));
    HalfHeight = 1.8L;
    HalfWidth = 1.6L;
    Health = kind_.health;
}

void TEnemy::RebuildCommon(int priority) {
    // The engine was closed: the old handles are gone with it.
    MakeEngineObjects(priority);
    SizeWalk();
    std::int32_t texture = 0;
    if (Walking)
        texture = FrameOf(WalkTextures, Facing, Frame);
    else if (Attacking)
        texture = FrameOf(AttackTextures, Facing, Frame);
    else if (Dying)
        texture = FrameOf(DieTextures, Facing, Frame);
    if (texture) game_.engine.iMeshTextureSwap(Sprite.Mesh, texture);
    // A new quad starts at the screen centre; a monster too far away to be
    // updated would stand there until the level next scrolls.
    Place();
}

void TEnemy::PlaceCommon() {
    PlaceMesh(game_.engine, Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y));
}

void TEnemy::HitCommon(std::int32_t damage) {
    if (damage + 1 <= Health) {
        Health -= damage;
        return;
    }
    if (Dying || Dead) return;
    if (Walking) {
        Swap(FrameOf(WalkTextures, Facing, Frame), FrameOf(DieTextures, Facing, 1));
        Frame = 1;
        Walking = false;
        AnimTick = game_.clock.TickCount();
    }
    if (Attacking) {
        Swap(FrameOf(AttackTextures, Facing, Frame), FrameOf(DieTextures, Facing, 1));
        Frame = 1;
        Attacking = false;
        AnimTick = game_.clock.TickCount();
    }
    if (SoundOn()) game_.engine.iSoundPlayNow(SoundDie, 0);
    TGame& game = Game();
    game.SetScore(game.Score() + kind_.score);
    Dying = true;
    SizeDie();
}

void TEnemy::DyingStep() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - AnimTick <= 100) return;
    if (Frame < kind_.dieFrames) {
        AnimTick = now;
        Swap(FrameOf(DieTextures, Facing, Frame), FrameOf(DieTextures, Facing, Frame + 1));
        Frame += 1;
    } else {
        Dying = false;
        Dead = true;
    }
}

void TEnemy::ZombieTrail() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - TrailTick <= 50) return;
    TrailTick = now;
    if (std::fabs(static_cast<double>(X)) >= 16) return;
    for (ParticleSlot& slot : Game().ZombieParticles) {
        if (slot.Life >= 0) continue;
        const std::int32_t s1 = RandomSign();
        const std::int32_t r1 = game_.Random.rnd(30);
        const std::int32_t s2 = RandomSign();
        const std::int32_t r2 = game_.Random.rnd(30);
        slot.X = X + static_cast<long double>(s1) * r1 / 25;
        slot.Y = Y - static_cast<long double>(s2) * r2 / 25;
        slot.Life = 0.3L;
        slot.Active = false;
        game_.engine.iParticleLifeTimeSet(slot.System, 0.1f);
        return;
    }
}

void TEnemy::WitchTrail() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - TrailTick <= 50) return;
    TrailTick = now;
    if (std::fabs(static_cast<double>(X)) >= 16) return;
    for (ParticleSlot& slot : Game().WitchParticles) {
        if (slot.Life >= 0) continue;
        const std::int32_t s = RandomSign();
        const std::int32_t r = game_.Random.rnd(30);
        slot.X = X + static_cast<long double>(s) * r / 25;
        slot.Y = Y - 2.6L;
        slot.Life = 0.5L;
        slot.Active = false;
        game_.engine.iParticleLifeTimeSet(slot.System, 0.1f);
        return;
    }
}

void TEnemy::StepSound() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - StepSoundTick <= 150) return;
    StepSoundTick = now;
    if (std::fabs(static_cast<double>(X)) < 16 && SoundOn()) game_.engine.iSoundPlayNow(SoundStep, 0);
}

void TEnemy::PatrolStep() {
    if (std::abs(PatrolCounter) < 100) {
        PatrolCounter += Facing == 0 ? -1 : 1;
    } else {
        const std::int32_t outgoing = FrameOf(WalkTextures, Facing, Frame);
        if (PatrolCounter > 0) {
            PatrolCounter = 99;
            Facing = 0;
        } else {
            PatrolCounter = -99;
            Facing = 1;
        }
        Frame = 1;
        Swap(outgoing, FrameOf(WalkTextures, Facing, 1));
    }
    if (Facing == 0)
        X -= 0.133L;
    else
        X += 0.133L;
    Place();
}

void TEnemy::WalkAnimation() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - AnimTick <= 100) return;
    AnimTick = now;
    const std::int32_t next = Frame >= kind_.walkFrames ? 1 : Frame + 1;
    Swap(FrameOf(WalkTextures, Facing, Frame), FrameOf(WalkTextures, Facing, next));
    Frame = next;
}

void TEnemy::ReachTest() {
    const TGame& game = Game();
    if (!game.Hero) return;
    const THero& hero = *game.Hero;
    const TBox heroBox = MakeBox(hero.X, hero.Y, hero.HalfWidth, hero.HalfHeight);
    const std::uint32_t now = game_.clock.TickCount();
    if (!BoxesOverlap(ReachBox(), heroBox)) return;
    if (now - LastAttackTick <= AttackInterval(game.Level())) return;
    LastAttackTick = now;
    if (SoundOn()) game_.engine.iSoundPlayNow(SoundAttack, 0);
    Attacking = true;
    Walking = false;
    Swap(FrameOf(WalkTextures, Facing, Frame), FrameOf(AttackTextures, Facing, 1));
    Frame = 1;
    SizeAttack();
    AnimTick = now;
}

void TEnemy::AttackStep() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - AnimTick <= 100) return;
    AnimTick = now;
    game_.engine.iMeshTextureSwap(Sprite.Mesh, FrameOf(AttackTextures, Facing, Frame));
    Frame += 1;
    if (Frame == 2) {
        game_.engine.iMeshTextureSwap(Sprite.Mesh, FrameOf(AttackTextures, Facing, 2));
        return;
    }
    // The blow lands only on a hero still within the body's own box.
    TGame& game = Game();
    if (game.Hero) {
        THero& hero = *game.Hero;
        if (BoxesOverlap(StandardBox(), MakeBox(hero.X, hero.Y, hero.HalfWidth, hero.HalfHeight)))
            hero.Hit(1);
    }
    Attacking = false;
    Walking = true;
    Frame = 1;
    game_.engine.iMeshTextureSwap(Sprite.Mesh, FrameOf(WalkTextures, Facing, 1));
    SizeWalk();
}

}  // namespace gw
