// The hero's weapons and wounds: the cord strike, the throw, sparks, being
// hit, the hurt and the death animations.
#include "actors/box.h"
#include "actors/enemy.h"
#include "actors/hero.h"
#include "actors/hero_frames.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "sprites/virtual_screen.h"

namespace gw {

void THero::StartAttack() {
    if (Walking) StopWalk();
    if (Standing)
        SwapBody(StandTextures[Facing & 1], At(AttackTextures, Facing, 1));
    else if (Rising || Falling)
        SwapBody(At(AirTextures, Facing, Frame), At(AttackTextures, Facing, 1));
    Frame = 1;
    Attacking = true;
    AnimTick = game_.clock.TickCount();
    SizeBody(135, 114);
}

void THero::LaunchMissile() {
    for (THeroMissile& missile : Missiles) {
        if (!missile.Free) continue;
        missile.Launch(Facing, X, Y);
        return;
    }
}

void THero::Spark() {
    for (ParticleSlot& slot : Sparks) {
        if (slot.Life >= 0) continue;
        slot.X = Facing == 0 ? X - 5.6L : X + 5.6L;
        slot.Y = Y + 0.2L;
        slot.Life = 0.1L;
        return;
    }
}

void THero::AttackStep() {
    const std::uint32_t now = game_.clock.TickCount();
    if (now - AnimTick <= 100) return;
    AnimTick = now;
    TGame& game = Game();

    if (Frame < 2) {
        SwapBody(At(AttackTextures, Facing, Frame), At(AttackTextures, Facing, Frame + 1));
        Frame += 1;
        if (!Throwing) CordSprite.Show();
        return;
    }
    if (Throwing) {
        // With every slot flying the unit is spent all the same.
        if (game.Ammo() > 0) {
            game.SetAmmo(game.Ammo() - 1);
            LaunchMissile();
        }
        Throwing = false;
        return;
    }
    const std::int32_t top = game.PowerActive ? 4 : 2;
    const std::int32_t rest = game.PowerActive ? 3 : 1;
    if (CordFrame < top) {
        SwapCord(At(CordTextures, Facing, CordFrame), At(CordTextures, Facing, CordFrame + 1));
        CordFrame += 1;
    } else {
        if (CordArmed) CordHit();
        CordSprite.Hide();
        SwapCord(At(CordTextures, Facing, CordFrame), At(CordTextures, Facing, rest));
        CordFrame = rest;
        Attacking = false;
        if (Standing) {
            SwapBody(At(AttackTextures, Facing, Frame), StandTextures[Facing & 1]);
            Frame = 1;
            SizeBody(97, 123);
        } else if (Rising || Falling) {
            const std::int32_t k = Rising ? 1 : 2;
            SwapBody(At(AttackTextures, Facing, Frame), At(AirTextures, Facing, k));
            Frame = k;
            SizeBody(110, 108);
        }
    }
    if (CordArmed) Spark();
}

void THero::CordHit() {
    TGame& game = Game();
    TBox tip;
    tip.Top = static_cast<double>(Y + 0.8L);
    tip.Bottom = static_cast<double>(Y - 0.4L);
    tip.Left = static_cast<double>(Facing == 0 ? X - 4.8L : X + 4.0L);
    tip.Right = static_cast<double>(Facing == 0 ? X - 4.0L : X + 4.8L);
    for (auto& monster : game.Monsters) {
        if (monster->Dying || monster->Dead) continue;
        if (!BoxesOverlap(monster->StandardBox(), tip)) continue;
        monster->Hit(game.PowerActive ? 2 : 1);
        if (SoundOn()) game_.engine.iSoundPlayNow(monster->SoundStakeHit, 0);
        return;  // one strike, one monster
    }
}

void THero::Hit(std::int32_t damage) {
    TGame& game = Game();
    if (game.BlinkTime >= 0 || damage <= 0) return;
    if (!Hurt) {
        const std::int32_t outgoing = CurrentBodyTexture();
        Frame = 1;
        Hurt = true;
        Attacking = false;
        Walking = false;
        CordSprite.Hide();
        SwapBody(outgoing, At(HurtTextures, Facing, 1));
        AnimTick = game_.clock.TickCount();
        SizeBody(104, 116);
        if (SoundOn()) game_.engine.iSoundPlayNow(SoundDamage, 0);
    }
    const std::int32_t health = game.Health();
    if (health - 1 > 0) {
        game_.engine.iMeshTextureSwap(game.HealthIcon.Mesh, game.HealthTexture(health));
        game_.engine.iMeshTextureSwap(game.HealthIcon.Mesh, game.HealthTexture(health - 1));
        game.SetHealth(health - 1);
    } else {
        game.SetHealth(0);
        if (SoundOn()) game_.engine.iSoundPlayNow(SoundDie, 0);
    }
}

void THero::HurtStep() {
    TGame& game = Game();
    const std::uint32_t now = game_.clock.TickCount();
    if (game.Health() > 0) {
        if (now - AnimTick <= 100) return;
        const std::int32_t outgoing = At(HurtTextures, Facing, Frame);
        Frame += 1;
        if (Frame != 2) {
            SwapBody(outgoing, At(HurtTextures, Facing, Frame));
            return;
        }
        if (Rising || Falling) {
            Frame = Rising ? 1 : 2;
            SwapBody(outgoing, At(AirTextures, Facing, Frame));
        } else {
            SwapBody(outgoing, StandTextures[Facing & 1]);
            Frame = 1;
            Standing = true;
        }
        Hurt = false;
        return;
    }
    if (now - AnimTick <= 150) return;
    SizeBody(144, 118);
    AnimTick = now;
    if (Frame < 4) {
        SwapBody(At(HurtTextures, Facing, Frame), At(HurtTextures, Facing, Frame + 1));
        Frame += 1;
    } else {
        game.DeathSplash.Show();
        game.DyingDelay = 1.0L;
    }
}

}  // namespace gw
