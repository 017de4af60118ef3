// Pick-ups: they lie on the ground, pulse and are taken when the hero
// touches them. Eight kinds share one base and differ in picture, sound and
// effect.
#pragma once

#include "actors/box.h"
#include "sprites/mesh_sprite.h"

#include <cstdint>

namespace gw {

class GameContext;

// Index of each kind's picture in TGame::BonusTextures.
enum class BonusPicture : std::uint8_t {
    Score10 = 0, Score50, Score100, Life, Health, HugeHealth, Ammo, SuperCord
};

class TBonus {
public:
    virtual ~TBonus();
    TBonus() = default;
    TBonus(const TBonus&) = delete;
    TBonus& operator=(const TBonus&) = delete;

    // Quad and sound; again after an engine restart.
    virtual void CreateQuad(GameContext& game);
    // CreateQuad, the box and a random pulse phase.
    virtual void Init(GameContext& game);
    virtual void Place() const;

    // Taking it: the effect (when it applies), the sound, then hidden for good.
    void Take(GameContext& game);
    // One frame of the pulse of a pick-up still lying there.
    void Pulse();
    TBox Box() const { return MakeBox(X, Y, HalfWidth, HalfHeight); }

    virtual const char* KindName() const = 0;

    TMeshSprite Sprite;
    std::int32_t Sound = 0;
    long double X = 0;
    long double Y = 0;
    long double HalfHeight = 0.4L;
    long double HalfWidth = 0.4L;
    bool Taken = false;
    long double Phase = 0;

protected:
    struct Look {
        float Width, Height;
        BonusPicture Picture;
        const char* SoundFile;
    };
    virtual Look Appearance() const = 0;
    virtual void ApplyEffect(GameContext& game) = 0;

private:
    Engine* engine_ = nullptr;
};

class TScore10Plus final : public TBonus {
public:
    const char* KindName() const override { return "TScore10Plus"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

class TScore50Plus final : public TBonus {
public:
    const char* KindName() const override { return "TScore50Plus"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

class TScore100Plus final : public TBonus {
public:
    const char* KindName() const override { return "TScore100Plus"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

class TAMMOPlus final : public TBonus {
public:
    const char* KindName() const override { return "TAMMOPlus"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

class THPPlus final : public TBonus {
public:
    const char* KindName() const override { return "THPPlus"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

class THugeHpPlus final : public TBonus {
public:
    const char* KindName() const override { return "THugeHpPlus"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

class TLifePlus final : public TBonus {
public:
    const char* KindName() const override { return "TLifePlus"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

class TSuperCord final : public TBonus {
public:
    const char* KindName() const override { return "TSuperCord"; }
protected:
    Look Appearance() const override;
    void ApplyEffect(GameContext& game) override;
};

}  // namespace gw
