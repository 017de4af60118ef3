// The hero's engine objects, placement, pose changes and the frame.
#include "actors/hero.h"

#include "actors/hero_frames.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "sprites/texture_pack.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {
constexpr const char* kHeroPack = "data\\Hero.dat";
constexpr std::int32_t kHeroIdBase = 1001000;

// Pack entries by facing (0 left, 1 right); frames 1-based.
constexpr std::array<int, 2> kStandEntry{13, 0};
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

THero::THero(GameContext& game) : game_(game) {}

TGame& THero::Game() const {
    return *game_.Game;
}
bool THero::SoundOn() const {
    return game_.Data.Settings.SoundOn == 1;
}

void THero::MakeEngineObjects() {
    Engine& engine = game_.engine;
    for (ParticleSlot& slot : Puffs) CreateParticleSlot(engine, slot, kPuffLook);
    for (ParticleSlot& slot : Sparks) CreateParticleSlot(engine, slot, kSparkLook);

    SoundStep = engine.iSoundCreate("sound/step.wav", 0);
    SoundJump = engine.iSoundCreate("sound/hero_jump.wav", 0);
    SoundDamage = engine.iSoundCreate("sound/damage.wav", 0);
    SoundDie = engine.iSoundCreate("sound/hero_die.wav", 0);
    SoundThrow = engine.iSoundCreate("sound/kol.wav", 0);
    SoundCord = engine.iSoundCreate("sound/cord.wav", 0);

    BodySprite = TMeshSprite::CreateBare(engine, 17);
    CordSprite = TMeshSprite::CreateBare(engine, 17);

    auto load = [&](int entry) {
        return LoadPackTexture(engine, game_.paths, kHeroPack, static_cast<std::uint16_t>(entry),
                               kHeroIdBase + entry);
    };
    for (std::size_t f = 0; f < 2; ++f) {
        StandTextures[f] = load(kStandEntry[f]);
        for (std::size_t i = 1; i <= 4; ++i) WalkTextures[f][i] = load(kWalkEntry[f][i]);
        for (std::size_t i = 1; i <= 2; ++i) AttackTextures[f][i] = load(kAttackEntry[f][i]);
        for (std::size_t i = 1; i <= 2; ++i) AirTextures[f][i] = load(kAirEntry[f][i]);
        for (std::size_t i = 1; i <= 4; ++i) HurtTextures[f][i] = load(kHurtEntry[f][i]);
        for (std::size_t i = 1; i <= 4; ++i) CordTextures[f][i] = load(kCordEntry[f][i]);
    }
}

void THero::Init() {
    for (THeroMissile& missile : Missiles) missile.Init(game_);
    MakeEngineObjects();
    Attacking = Walking = Falling = Rising = Hurt = Throwing = false;
    Frame = 1;
    Facing = 1;
    CordFrame = 1;
    Standing = true;
    game_.engine.iMeshTextureSwap(BodySprite.Mesh, StandTextures[1]);
    SizeBody(97, 123);
    game_.engine.iMeshTextureSwap(CordSprite.Mesh, CordTextures[1][1]);
    SizeMesh(game_.engine, CordSprite.Mesh, 124, 50);
    X = -10;
    Y = kGroundY;
    HalfHeight = 1.8L;
    HalfWidth = 1.6L;
    Place();
    AnimTick = game_.clock.TickCount();
}

void THero::Rebuild() {
    for (THeroMissile& missile : Missiles) missile.Rebuild(game_);
    MakeEngineObjects();
    std::int32_t pose = 0;
    if (Hurt)
        pose = At(HurtTextures, Facing, Frame);
    else if (Attacking)
        pose = At(AttackTextures, Facing, Frame);
    else if (Falling || Rising)
        pose = At(AirTextures, Facing, Frame);
    else if (Walking)
        pose = At(WalkTextures, Facing, Frame);
    else if (Standing)
        pose = StandTextures[Facing & 1];
    if (pose) game_.engine.iMeshTextureSwap(BodySprite.Mesh, pose);
    SizeBody(97, 123);
    game_.engine.iMeshTextureSwap(CordSprite.Mesh, At(CordTextures, Facing, CordFrame));
    SizeMesh(game_.engine, CordSprite.Mesh, 124, 50);
    Place();
}

void THero::Place() {
    const float px = GameToScreenX(X);
    const float py = GameToScreenY(Y);
    PlaceMesh(game_.engine, BodySprite.Mesh, px, py);
    PlaceMesh(game_.engine, CordSprite.Mesh, Facing == 0 ? px - 120 : px + 120, py - 10);
}

void THero::ResetForLevel() {
    SwapBody(CurrentBodyTexture(), StandTextures[1]);
    SwapCord(At(CordTextures, Facing, CordFrame), CordTextures[1][1]);
    Attacking = Walking = Falling = Rising = Hurt = Throwing = CordArmed = false;
    Standing = true;
    Facing = 1;
    Frame = 1;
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

void THero::FreePuffs() {
    for (ParticleSlot& slot : Puffs) {
        slot.Life = -1;
        slot.Active = false;
    }
}

void THero::SetCordFrame(std::int32_t frame) {
    SwapCord(At(CordTextures, Facing, CordFrame), At(CordTextures, Facing, frame));
    CordFrame = frame;
}

void THero::SwapBody(std::int32_t outgoing, std::int32_t incoming) {
    game_.engine.iMeshTextureSwap(BodySprite.Mesh, outgoing);
    game_.engine.iMeshTextureSwap(BodySprite.Mesh, incoming);
}

void THero::SwapCord(std::int32_t outgoing, std::int32_t incoming) {
    game_.engine.iMeshTextureSwap(CordSprite.Mesh, outgoing);
    game_.engine.iMeshTextureSwap(CordSprite.Mesh, incoming);
}

void THero::SizeBody(float width, float height) {
    SizeMesh(game_.engine, BodySprite.Mesh, width, height);
}

void THero::CordFollowsFacing(std::uint8_t oldFacing) {
    SwapCord(At(CordTextures, oldFacing, CordFrame), At(CordTextures, Facing, CordFrame));
}

std::int32_t THero::CurrentBodyTexture() const {
    if (Hurt) return At(HurtTextures, Facing, Frame);
    if (Attacking) return At(AttackTextures, Facing, Frame);
    if (Rising || Falling) return At(AirTextures, Facing, Frame);
    if (Walking) return At(WalkTextures, Facing, Frame);
    return StandTextures[Facing & 1];
}

void THero::StartWalk(std::uint8_t facing) {
    if (Attacking || Hurt) return;
    SizeBody(97, 123);
    const std::uint8_t old = Facing;
    if (!Rising && !Falling) {
        if (Standing) {
            SwapBody(StandTextures[Facing & 1], At(WalkTextures, facing, 1));
        } else if (Walking && facing != Facing) {
            SwapBody(At(WalkTextures, Facing, Frame), At(WalkTextures, facing, 1));
        } else {
            Walking = true;
            return;
        }
        Facing = facing;
        CordFollowsFacing(old);
        Frame = 1;
        Standing = false;
        Walking = true;
        return;
    }
    if (facing == Facing) return;
    const std::int32_t frame = Rising ? 1 : 2;
    SwapBody(At(AirTextures, Facing, Frame), At(AirTextures, facing, frame));
    Frame = frame;
    Facing = facing;
    CordFollowsFacing(old);
}

void THero::StopWalk() {
    game_.engine.iSoundStop(SoundStep, 0);
    SwapBody(At(WalkTextures, Facing, Frame), StandTextures[Facing & 1]);
    Frame = 1;
    Walking = false;
    Standing = true;
}

void THero::EnterAir(std::uint8_t facing) {
    if (Attacking) return;
    const std::uint8_t old = Facing;
    if (!Rising && !Falling) {
        std::int32_t outgoing = 0;
        if (Walking)
            outgoing = At(WalkTextures, Facing, Frame);
        else if (Standing)
            outgoing = StandTextures[Facing & 1];
        else
            return;
        SwapBody(outgoing, At(AirTextures, facing, 1));
        Walking = Standing = false;
        Frame = 1;
    } else {
        const std::int32_t frame = Rising ? 1 : 2;
        SwapBody(At(AirTextures, Facing, Frame), At(AirTextures, facing, frame));
        Frame = frame;
    }
    Facing = facing;
    CordFollowsFacing(old);
}

void THero::Update() {
    Place();
    for (THeroMissile& missile : Missiles)
        if (!missile.Free) missile.Update();
    if (Hurt) {
        HurtStep();
        return;
    }
    RunEffects();
    ReadKeys();
    TouchBonuses();
    const bool fellOff = StandingTest();
    if (!fellOff) {
        if (Attacking) AttackStep();
        if (Walking) WalkingStep();
    }
    if (Rising) RisingStep();
    if (Falling) FallingStep();
}

void THero::RunEffects() {
    Engine& engine = game_.engine;
    auto emit = [&](ParticleSlot& slot) {
        if (slot.Life <= 0) return;
        slot.Life -= 0.013L;
        const TVector3 at{static_cast<float>(3 * slot.X), static_cast<float>(3 * slot.Y), 0.5f};
        engine.iParticleEmitterLocationSet(slot.Emitter, &at);
        engine.iParticleEmitterEmit(slot.Emitter, 10.0f, 1.0f);
    };
    for (ParticleSlot& slot : Puffs) emit(slot);
    for (ParticleSlot& slot : Sparks) emit(slot);
}

void THero::ReadKeys() {
    Engine& engine = game_.engine;
    const bool right = engine.iKeyDown(205) != 0;
    const bool left = engine.iKeyDown(203) != 0;
    const bool busy = Rising || Falling || Attacking;
    if (right && !left && !busy) StartWalk(1);
    if (left && !right && !busy) StartWalk(0);
    if (engine.iKeyClick(200) && !Falling && !Rising && !Attacking) {
        EnterAir(Facing);
        Rising = true;
        if (SoundOn()) engine.iSoundPlayNow(SoundJump, 0);
    }
    if ((engine.iKeyClick(29) || engine.iKeyClick(157)) && !Attacking) {
        StartAttack();
        Throwing = false;
        if (SoundOn()) engine.iSoundPlayNow(SoundCord, 0);
        CordArmed = true;
    }
    if (engine.iKeyClick(57) && !Attacking && Game().Ammo() > 0) {
        StartAttack();
        Throwing = true;
        if (SoundOn()) engine.iSoundPlayNow(SoundThrow, 0);
        CordArmed = false;
    }
    if (!right && !left && Walking && !Rising && !Falling && !Attacking) StopWalk();
}

}  // namespace gw
