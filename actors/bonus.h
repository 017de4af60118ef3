// Pick-ups: they lie on the ground, pulse and are taken when the hero
// touches them. The eight kinds are one class and a table: picture, sound
// and effect.
#pragma once

#include <cstdint>

#include "actors/actor_state.h"
#include "actors/box.h"
#include "actors/world.h"
#include "sprites/mesh_sprite.h"
#include "sprites/owned_handle.h"

namespace gw {

// What taking a pick-up does. Health, lives and the weapon stop at their
// ceiling; the pick-up is taken all the same.
enum class BonusEffect : std::uint8_t { Score, Ammo, Health, FullHealth, Life, Power };

struct TBonusKind {
    const char* name;     // in the state dump
    float width, height;  // picture, pixels
    BonusPicture picture;
    const char* soundFile;
    BonusEffect effect;
    std::int32_t amount;  // points or ammunition
};

extern const TBonusKind kScore10Plus;
extern const TBonusKind kScore50Plus;
extern const TBonusKind kScore100Plus;
extern const TBonusKind kAmmoPlus;
extern const TBonusKind kHpPlus;
extern const TBonusKind kHugeHpPlus;
extern const TBonusKind kLifePlus;
extern const TBonusKind kSuperCord;

// The kind level generation draws with rnd(8).
const TBonusKind& BonusKindOf(std::int32_t drawn);

class TBonus : public BonusState {
public:
    explicit TBonus(const TBonusKind& kind) : kind_(&kind) {}
    TBonus(const TBonus&) = delete;
    TBonus& operator=(const TBonus&) = delete;

    // Quad and sound; again after an engine restart.
    void CreateQuad(World& world);
    // CreateQuad, the box and a random pulse phase.
    void Init(World& world);
    void Place() const;

    // Taking it: the effect (when it applies), the sound, then hidden for good.
    void Take(World& world);
    // One frame of the pulse of a pick-up still lying there.
    void Pulse();
    TBox Box() const { return MakeBox(X, Y, HalfWidth, HalfHeight); }

    const TBonusKind& Kind() const { return *kind_; }

    TMeshSprite Sprite;
    OwnedSound Sound;

private:
    void ApplyEffect(World& world) const;

    const TBonusKind* kind_;
    Engine* engine_ = nullptr;
};

}  // namespace gw
