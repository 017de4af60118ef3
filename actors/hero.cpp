// The hero's engine objects, placement, state and pose changes, and the frame.
#include "actors/hero.h"

#include "actors/hero_pack.h"
#include "sprites/draw_priority.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {
// Pack entries by facing (0 left, 1 right); frames 1-based.
constexpr std::array<int, 2> kStandEntry{13, 0};
// The leading 0 only fills the unused index 0. Up to the hurt pictures each left-facing entry is
// its right-facing one plus 13; the cord's entries keep no such fixed step.
constexpr std::array<std::array<int, 5>, 2> kWalkEntry{{{0, 14, 15, 16, 17}, {0, 1, 2, 3, 4}}};
constexpr std::array<std::array<int, 3>, 2> kAttackEntry{{{0, 18, 19}, {0, 5, 6}}};
constexpr std::array<std::array<int, 3>, 2> kAirEntry{{{0, 20, 21}, {0, 7, 8}}};
constexpr std::array<std::array<int, 5>, 2> kHurtEntry{{{0, 22, 23, 24, 25}, {0, 9, 10, 11, 12}}};
constexpr std::array<std::array<int, 5>, 2> kCordEntry{{{0, 29, 30, 34, 35}, {0, 26, 27, 32, 33}}};

const ParticleLook kPuffLook{10.0f,
                             {78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1},
                             {78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1},
                             0.3f,
                             {0.2f, 0.1f}};
const ParticleLook kSparkLook{-10.0f, {1, 1, 0, 1}, {1, 0, 0, 1}, 0.5f, {0.2f, 0.2f}};

}  // namespace

THero::THero(World& world) : world_(world) {}

// The action is looked at before the pose, so a strike made in the air shows the striking picture,
// not the falling one. The result is 0 when there is no picture, as for a knocked hero whose
// action is None.
std::int32_t THero::Picture() const {
    switch (action_) {
        case HeroAction::Hurt:
            return FrameOf(HurtTextures, Facing, Frame);
        case HeroAction::Striking:
        case HeroAction::Throwing:
        case HeroAction::Thrown:
            return FrameOf(AttackTextures, Facing, Frame);
        case HeroAction::None:
            break;
    }
    switch (pose_) {
        case HeroPose::Standing:
            return StandTextures[Facing & 1];
        case HeroPose::Walking:
            return FrameOf(WalkTextures, Facing, Frame);
        case HeroPose::Rising:
        case HeroPose::Falling:
            return FrameOf(AirTextures, Facing, Frame);
        case HeroPose::Slipping:
            return Frame == 1 ? StandTextures[Facing & 1] : FrameOf(AirTextures, Facing, Frame);
        case HeroPose::Knocked:
            break;
    }
    return 0;
}

// The outgoing picture has to be read before the four fields change, since Picture works from
// them; the incoming one is read after.
void THero::Become(HeroPose pose, HeroAction action, std::uint8_t facing, std::int32_t frame) {
    const std::int32_t outgoing = Picture();
    pose_ = pose;
    action_ = action;
    Facing = facing;
    Frame = frame;
    Engine& engine = world_.engine();
    engine.iMeshTextureSwap(BodySprite.Mesh, outgoing);
    engine.iMeshTextureSwap(BodySprite.Mesh, Picture());
}

// Touches no pose, action or frame, so Rebuild can run it in mid-game and then show the picture
// the hero had.
void THero::MakeEngineObjects() {
    Engine& engine = world_.engine();
    for (ParticleSlot& slot : Puffs) CreateParticleSlot(engine, slot, kPuffLook);
    for (ParticleSlot& slot : Sparks) CreateParticleSlot(engine, slot, kSparkLook);

    auto sound = [&](const char* file) { return OwnedSound(engine, engine.iSoundCreate(file, 0)); };
    SoundStep = sound("sound/step.wav");
    SoundJump = sound("sound/hero_jump.wav");
    SoundDamage = sound("sound/damage.wav");
    SoundDie = sound("sound/hero_die.wav");
    SoundThrow = sound("sound/kol.wav");
    SoundCord = sound("sound/cord.wav");

    BodySprite = TMeshSprite::CreateBare(engine, kPriorityHero);
    CordSprite = TMeshSprite::CreateBare(engine, kPriorityHero);

    // Facing by facing, table by table: the order the pack's textures are made in.
    const GamePaths& paths = world_.paths();
    for (std::size_t f = 0; f < 2; ++f) {
        StandTextures[f] = LoadHeroTexture(engine, paths, kStandEntry[f]);
        for (std::size_t i = 1; i <= 4; ++i)
            WalkTextures[f][i] = LoadHeroTexture(engine, paths, kWalkEntry[f][i]);
        for (std::size_t i = 1; i <= 2; ++i)
            AttackTextures[f][i] = LoadHeroTexture(engine, paths, kAttackEntry[f][i]);
        for (std::size_t i = 1; i <= 2; ++i)
            AirTextures[f][i] = LoadHeroTexture(engine, paths, kAirEntry[f][i]);
        for (std::size_t i = 1; i <= 4; ++i)
            HurtTextures[f][i] = LoadHeroTexture(engine, paths, kHurtEntry[f][i]);
        for (std::size_t i = 1; i <= 4; ++i)
            CordTextures[f][i] = LoadHeroTexture(engine, paths, kCordEntry[f][i]);
    }
}

void THero::Init() {
    for (THeroMissile& missile : Missiles) missile.Init(world_);
    MakeEngineObjects();
    pose_ = HeroPose::Standing;
    action_ = HeroAction::None;
    Frame = 1;
    Facing = 1;
    CordFrame = 1;
    Engine& engine = world_.engine();
    engine.iMeshTextureSwap(BodySprite.Mesh, Picture());
    SizeBody(97, 123);
    engine.iMeshTextureSwap(CordSprite.Mesh, FrameOf(CordTextures, Facing, CordFrame));
    SizeMesh(engine, CordSprite.Mesh, 124, 50);
    X = -10;
    Y = kGroundY;
    HalfHeight = 1.8;
    HalfWidth = 1.6;
    Place();
    // Its animation clock starts with each game (ResetForGame): making the
    // hero reads no clock.
}

void THero::Rebuild() {
    for (THeroMissile& missile : Missiles) missile.Rebuild(world_);
    MakeEngineObjects();
    Engine& engine = world_.engine();
    if (const std::int32_t picture = Picture()) engine.iMeshTextureSwap(BodySprite.Mesh, picture);
    SizeBody(97, 123);
    engine.iMeshTextureSwap(CordSprite.Mesh, FrameOf(CordTextures, Facing, CordFrame));
    SizeMesh(engine, CordSprite.Mesh, 124, 50);
    Place();
}

void THero::Place() {
    const float px = GameToScreenX(X);
    const float py = GameToScreenY(Y);
    Engine& engine = world_.engine();
    PlaceMesh(engine, BodySprite.Mesh, px, py);
    // The cord is kept 120 pixels ahead of the body on the side he faces, and moves with him
    // whether or not it is shown.
    PlaceMesh(engine, CordSprite.Mesh, Facing == 0 ? px - 120 : px + 120, py - 10);
}

void THero::ResetForLevel() {
    // Saved first because Become turns the hero to the right, after which the cord's old picture
    // could no longer be found from Facing.
    const std::int32_t cord = FrameOf(CordTextures, Facing, CordFrame);
    Become(HeroPose::Standing, HeroAction::None, 1, 1);
    SwapCord(cord, FrameOf(CordTextures, 1, 1));
    CordFrame = 1;
    BodySprite.Hide();
    CordSprite.Hide();
    ScrollSteps = 0;
    X = -10;
    Y = kGroundY;
    SizeBody(97, 123);
    JumpCounter = 0;
    Place();
}

// Clears what ResetForLevel leaves alone: the platform index, the clocks, the missiles and the
// particle slots. A Life of -1 silences a slot, since RunEffects emits only for those above 0.
void THero::ResetForGame() {
    PlatformIndex = 0;
    AnimTick = StepSoundTick = PuffTick = Timer{};
    for (THeroMissile& missile : Missiles) missile.Drop();
    FreePuffs();
    for (ParticleSlot& slot : Sparks) slot.Life = -1;
}

void THero::FreePuffs() {
    for (ParticleSlot& slot : Puffs) slot.Life = -1;
}

void THero::SetCordFrame(std::int32_t frame) {
    SwapCord(FrameOf(CordTextures, Facing, CordFrame), FrameOf(CordTextures, Facing, frame));
    CordFrame = frame;
}

void THero::SwapCord(std::int32_t outgoing, std::int32_t incoming) {
    world_.engine().iMeshTextureSwap(CordSprite.Mesh, outgoing);
    world_.engine().iMeshTextureSwap(CordSprite.Mesh, incoming);
}

void THero::SizeBody(float width, float height) {
    SizeMesh(world_.engine(), BodySprite.Mesh, width, height);
}

// For use once Facing has changed: the caller passes the facing he had before, from which the
// outgoing cord picture is found.
void THero::CordFollowsFacing(std::uint8_t oldFacing) {
    SwapCord(FrameOf(CordTextures, oldFacing, CordFrame), FrameOf(CordTextures, Facing, CordFrame));
}

void THero::StartWalk(std::uint8_t facing) {
    if (Attacking() || Hurt()) return;
    SizeBody(97, 123);
    const std::uint8_t old = Facing;
    if (!InAir()) {
        // A held key calls this frame after frame; returning when he already walks that way keeps
        // the animation from starting over at frame 1.
        if (Walking() && facing == Facing) return;
        Become(HeroPose::Walking, action_, facing, 1);
    } else {
        if (facing == Facing) return;
        // In the air only the facing changes; the pose stays, and the frame is the one that goes
        // with it, 1 when rising and 2 otherwise.
        Become(pose_, action_, facing, Rising() ? 1 : 2);
    }
    CordFollowsFacing(old);
}

void THero::StopWalk() {
    world_.engine().iSoundStop(SoundStep, 0);
    Become(HeroPose::Standing, action_, Facing, 1);
}

// In mid-strike only the pose changes and the facing asked for is ignored. No texture swap is
// needed then, because Picture goes by the action while he attacks.
void THero::EnterAir(std::uint8_t facing, HeroPose air) {
    if (Attacking()) {
        // The strike keeps its picture and its facing.
        pose_ = air;
        return;
    }
    const std::uint8_t old = Facing;
    Become(air, action_, facing, air == HeroPose::Rising ? 1 : 2);
    CordFollowsFacing(old);
}

// Placing comes first, so the quads show the position the previous frame left. Missiles fly on
// while the hero is hurt, but he himself gets only HurtStep: no effects, keys or bonuses. Losing
// the ground skips the attack and walking steps of that frame. Rising is tested before falling, so
// a rise that RisingStep ends can begin its fall in the same frame.
void THero::Update() {
    Place();
    for (THeroMissile& missile : Missiles)
        if (!missile.Free) missile.Update();
    if (Hurt()) {
        HurtStep();
        return;
    }
    RunEffects();
    ReadKeys();
    TouchBonuses();
    const bool fellOff = StandingTest();
    if (!fellOff) {
        if (Attacking()) AttackStep();
        if (Walking()) WalkingStep();
    }
    if (Rising()) RisingStep();
    if (Falling()) FallingStep();
}

void THero::RunEffects() {
    Engine& engine = world_.engine();
    auto emit = [&](ParticleSlot& slot) {
        // Life is taken down before emitting, so a slot still emits on the step that brings it to
        // 0 or below, then stays silent.
        if (slot.Life <= 0) return;
        slot.Life -= kTimerStep;
        // The slot holds game units and the emitter takes three times that: an X of -10 becomes
        // -30.
        const TVector3 at{static_cast<float>(3 * slot.X), static_cast<float>(3 * slot.Y), 0.5f};
        engine.iParticleEmitterLocationSet(slot.Emitter, &at);
        engine.iParticleEmitterEmit(slot.Emitter, 10.0f, 1.0f);
    };
    for (ParticleSlot& slot : Puffs) emit(slot);
    for (ParticleSlot& slot : Sparks) emit(slot);
}

void THero::ReadKeys() {
    Engine& engine = world_.engine();
    const bool right = engine.iKeyDown(kKeyRight) != 0;
    const bool left = engine.iKeyDown(kKeyLeft) != 0;
    // With both arrow keys held no new walk starts, and StopWalk below needs both released, so a
    // hero already walking keeps his direction.
    const bool busy = InAir() || Attacking();
    if (right && !left && !busy) StartWalk(1);
    if (left && !right && !busy) StartWalk(0);
    if (engine.iKeyClick(kKeyUp) && !InAir() && !Attacking()) {
        EnterAir(Facing, HeroPose::Rising);
        world_.PlaySound(SoundJump);
    }
    // InAir is not asked here or for the throw, so he can attack in mid-jump, while the walk and
    // jump keys wait for the ground.
    if ((engine.iKeyClick(kKeyLeftCtrl) || engine.iKeyClick(kKeyRightCtrl)) && !Attacking()) {
        StartAttack(HeroAction::Striking);
        world_.PlaySound(SoundCord);
    }
    // Tested after the strike: once that has begun, Attacking refuses a throw clicked in the same
    // frame. Without ammunition the key does nothing.
    if (engine.iKeyClick(kKeySpace) && !Attacking() && world_.Ammo() > 0) {
        StartAttack(HeroAction::Throwing);
        world_.PlaySound(SoundThrow);
    }
    if (!right && !left && Walking() && !InAir() && !Attacking()) StopWalk();
}

}  // namespace gw
