/*
 * Holds the table of pick-up kinds and carries one pick-up from its making to its taking. Level
 * generation turns a draw into a kind, Init makes the quad and sound, and Place puts the quad at
 * the current X and Y. Pulse fades it in and out while it lies there; Take then passes the effect
 * to the World, which holds score, ammunition, health and lives. CreateQuad has to run before the
 * quad is used, as it stores the engine and makes the sprite.
 */
#include "actors/bonus.h"

#include <array>
#include <numbers>

#include "actors/rules.h"
#include "sim_math/sim_math.h"
#include "sprites/draw_priority.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi_v<double>;

using Pic = BonusPicture;
using Effect = BonusEffect;

}  // namespace

// The name in the dump, the picture's size and index, the sound of taking
// it, the effect and its amount.
// clang-format off
const TBonusKind
    kScore10Plus{ "TScore10Plus",  102, 75, Pic::Score10,    "sound/money.wav",      Effect::Score,      10},
    kScore50Plus{ "TScore50Plus",  102, 75, Pic::Score50,    "sound/money.wav",      Effect::Score,      50},
    kScore100Plus{"TScore100Plus", 102, 75, Pic::Score100,   "sound/money.wav",      Effect::Score,      100},
    kAmmoPlus{    "TAMMOPlus",     68, 66,  Pic::Ammo,       "sound/AMMO.wav",       Effect::Ammo,       3},
    kHpPlus{      "THPPlus",       53, 48,  Pic::Health,     "sound/HPPlus.wav",     Effect::Health,     1},
    kHugeHpPlus{  "THugeHpPlus",   75, 66,  Pic::HugeHealth, "sound/HugeHPPlus.wav", Effect::FullHealth, 0},
    kLifePlus{    "TLifePlus",     87, 86,  Pic::Life,       "sound/LifePlus.wav",   Effect::Life,       1},
    kSuperCord{   "TSuperCord",    102, 75, Pic::SuperCord,  "sound/supercord.wav",  Effect::Power,      0};
// clang-format on

const TBonusKind& BonusKindOf(std::int32_t drawn) {
    // Indexed by the draw, so the order matters and differs from the table above: 1 gives
    // ammunition, 2 the 50 points.
    static constexpr std::array<const TBonusKind*, 8> kDrawn{&kScore10Plus,  &kAmmoPlus, &kScore50Plus,
                                                             &kScore100Plus, &kHpPlus,   &kHugeHpPlus,
                                                             &kLifePlus,     &kSuperCord};
    // A draw outside 0 to 7 gives kSuperCord instead of reading past the array.
    return drawn >= 0 && drawn < 8 ? *kDrawn[static_cast<std::size_t>(drawn)] : kSuperCord;
}

void TBonus::CreateQuad(World& world) {
    Engine& engine = world.engine();
    engine_ = &engine;
    Sprite = TMeshSprite::CreateBare(engine, kPriorityPickUp);
    SizeMesh(engine, Sprite.Mesh, kind_->width, kind_->height);
    engine.iMeshTextureSet(Sprite.Mesh, world.BonusTexture(kind_->picture));
    Sound = OwnedSound(engine, engine.iSoundCreate(kind_->soundFile, 0));
}

void TBonus::Init(World& world) {
    CreateQuad(world);
    HalfWidth = HalfHeight = 0.4;
    // Neighbours pulse out of step.
    Phase = world.rnd(30) / 10.0;
}

void TBonus::Place() const {
    if (engine_) PlaceMesh(*engine_, Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y));
}

// ApplyEffect may return early at full health, but the sound and the hiding still follow. Taken is
// not tested here: a second call would apply the effect again.
void TBonus::Take(World& world) {
    ApplyEffect(world);
    world.StartSound(Sound);
    Taken = true;
    Sprite.Hide();
}

void TBonus::ApplyEffect(World& world) const {
    switch (kind_->effect) {
        case BonusEffect::Score:
            world.SetScore(world.Score() + kind_->amount);
            break;
        case BonusEffect::Ammo:  // no ceiling
            world.SetAmmo(world.Ammo() + kind_->amount);
            break;
        case BonusEffect::Health:
            if (world.Health() >= kFullHealth) return;
            world.SetHealth(world.Health() + kind_->amount);
            world.ShowHealthPicture(world.Health());
            break;
        case BonusEffect::FullHealth:
            if (world.Health() >= kFullHealth) return;
            world.SetHealth(kFullHealth);
            world.ShowHealthPicture(kFullHealth);
            break;
        case BonusEffect::Life:  // the HUD shows the new lives picture in the next frame
            if (world.Lives() < kMostLives) world.SetLives(world.Lives() + kind_->amount);
            break;
        case BonusEffect::Power:
            world.StartPower();
            break;
    }
}

void TBonus::Pulse() {
    Phase += 0.1;
    // Taking off one turn instead of setting 0 keeps the remainder, so the cosine runs on without
    // a jump. Alpha swings between 0.2 and 1.0, and a pulse lasts about 63 calls.
    if (Phase > kTwoPi) Phase -= kTwoPi;
    Sprite.SetAlpha(static_cast<float>(0.6 + 0.4 * sim::Cos(Phase)));
}

}  // namespace gw
