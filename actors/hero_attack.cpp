// The hero's weapons and wounds: the cord strike, the throw, sparks, being
// hit, the hurt and the death animations.
#include "actors/box.h"
#include "actors/enemy.h"
#include "actors/hero.h"

namespace gw {

namespace {
constexpr std::uint32_t kDeathFrameMs = 150;
constexpr double kSparkReach = 5.6;  // the cord's tip, ahead of the hero
}  // namespace

// StopWalk comes first because Become is given pose_ as the ended walk leaves it. AttackStep then
// carries the attack on from frame 1 at the first lap of AnimTick.
void THero::StartAttack(HeroAction kind) {
    if (Walking()) StopWalk();
    Become(pose_, kind, Facing, 1);
    AnimTick.Start(world_.Now());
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
    if (ParticleSlot* slot = FreeSlot(Sparks))
        StartSpray(*slot, Facing == 0 ? X - kSparkReach : X + kSparkReach, Y + 0.2, 0.1);
}

// One stage runs per lap of AnimTick. In a strike with power off and CordFrame at 1, the first lap
// shows attack frame 2 and the cord, the second moves the cord to frame 2 with a spark, and the
// third calls CordHit, sparks again and ends the attack.
void THero::AttackStep() {
    if (!AnimTick.Lap(world_.Now(), kAnimationFrameMs)) return;

    if (Frame < 2) {
        Become(pose_, action_, Facing, Frame + 1);
        if (!Throwing()) CordSprite.Show();
        return;
    }
    if (Throwing()) {
        // With every slot flying the unit is spent all the same.
        if (world_.Ammo() > 0) {
            world_.SetAmmo(world_.Ammo() - 1);
            LaunchMissile();
        }
        // Thrown makes Throwing() false, so later laps run the cord steps below. They time the
        // recovery without a hit or a spark, and no second stake leaves.
        action_ = HeroAction::Thrown;
        return;
    }
    // Read before Become clears the action, or the closing step would lose its spark.
    const bool armed = CordArmed();
    const std::int32_t top = world_.PowerOn() ? 4 : 2;
    const std::int32_t rest = world_.PowerOn() ? 3 : 1;
    if (CordFrame < top) {
        SetCordFrame(CordFrame + 1);
    } else {
        if (armed) CordHit();
        CordSprite.Hide();
        SetCordFrame(rest);
        if (Standing()) {
            Become(pose_, HeroAction::None, Facing, 1);
            SizeBody(97, 123);
        } else {
            Become(pose_, HeroAction::None, Facing, Rising() ? 1 : 2);
            SizeBody(110, 108);
        }
    }
    if (armed) Spark();
}

// The box spans 4.0 to 4.8 units ahead of the hero, so a monster whose whole box is nearer than
// 4.0 is missed.
void THero::CordHit() {
    TBox tip;
    tip.Top = static_cast<double>(Y + 0.8);
    tip.Bottom = static_cast<double>(Y - 0.4);
    tip.Left = static_cast<double>(Facing == 0 ? X - 4.8 : X + 4.0);
    tip.Right = static_cast<double>(Facing == 0 ? X - 4.0 : X + 4.8);
    for (const auto& monster : world_.LevelMonsters()) {
        if (monster->Dying() || monster->Dead()) continue;
        if (!BoxesOverlap(monster->StandardBox(), tip)) continue;
        monster->Hit(world_.PowerOn() ? 2 : 1);
        world_.PlaySound(monster->SoundStakeHit);
        return;  // one strike, one monster
    }
}

void THero::Hit(std::int32_t damage) {
    if (world_.Blinking() || damage <= 0) return;
    // Another hit during the wound still costs health but leaves the running frame and clock
    // alone.
    if (!Hurt()) {
        CordSprite.Hide();
        // Knocked makes Walking() false while the wound shows; HurtStep later turns it into
        // Standing.
        Become(Walking() ? HeroPose::Knocked : pose_, HeroAction::Hurt, Facing, 1);
        AnimTick.Start(world_.Now());
        SizeBody(104, 116);
        world_.PlaySound(SoundDamage);
    }
    const std::int32_t health = world_.Health();
    if (health - 1 > 0) {
        world_.ShowHealthPicture(health - 1);
        world_.SetHealth(health - 1);
    } else {
        world_.SetHealth(0);
        world_.PlaySound(SoundDie);
    }
}

void THero::HurtStep() {
    const std::uint32_t now = world_.Now();
    if (world_.Health() > 0) {
        if (!AnimTick.Passed(now, kAnimationFrameMs)) return;
        if (Frame + 1 != 2) {
            Become(pose_, HeroAction::Hurt, Facing, Frame + 1);
            return;
        }
        if (InAir())
            Become(pose_, HeroAction::None, Facing, Rising() ? 1 : 2);
        else
            Become(HeroPose::Standing, HeroAction::None, Facing, 1);
        return;
    }
    // With health at 0 and Frame at 1, three laps reach frame 4 and the fourth starts the dying
    // delay, about 600 ms in all.
    if (!AnimTick.Lap(now, kDeathFrameMs)) return;
    SizeBody(144, 118);
    if (Frame < 4)
        Become(pose_, HeroAction::Hurt, Facing, Frame + 1);
    else
        world_.StartDyingDelay();
}

}  // namespace gw
