// The cord strike, the throw, sparks, being hit, hurt and dying.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "sprites/virtual_screen.h"
#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

// A slot is busy while its Life is zero or more; a negative Life marks it free.
int BusySparks(const THero& hero) {
    int busy = 0;
    for (const ParticleSlot& slot : hero.Sparks) busy += slot.Life >= 0 ? 1 : 0;
    return busy;
}

int FlyingMissiles(const THero& hero) {
    int flying = 0;
    for (const THeroMissile& missile : hero.Missiles) flying += missile.Free ? 0 : 1;
    return flying;
}

// Sparks made in the last frame (they start with 0.1 s to spray).
int NewSparks(const THero& hero) {
    // The exact comparison picks out slots whose 0.1 has not begun to run down, so a spark counts
    // in the frame that made it and adding the counts frame by frame does not count it twice.
    int fresh = 0;
    for (const ParticleSlot& slot : hero.Sparks) fresh += slot.Life == 0.1 ? 1 : 0;
    return fresh;
}

// The cord frames seen while one strike runs.
std::vector<std::int32_t> Strike(ActorWorld& w, int* sparks = nullptr) {
    // The list opens with the cord frame held before the strike and grows only on a change, so a
    // plain strike reads 1, 2, 1 however many frames each step lasts.
    std::vector<std::int32_t> frames{w.Hero().CordFrame};
    w.Tap(kKeyLeftCtrl);
    while (w.Hero().Attacking()) {
        w.Frame();
        if (sparks) *sparks += NewSparks(w.Hero());
        if (frames.back() != w.Hero().CordFrame) frames.push_back(w.Hero().CordFrame);
    }
    return frames;
}

// The body quad as drawn: its size in pixels.
std::optional<QuadDraw> DrawnBody(ActorWorld& w) {
    // The frame has to be rendered first, because the search reads the quads of the last frame. A
    // quad is matched by its centre alone, to within half a pixel, so a hidden body gives nullopt.
    w.engine.iRender();
    const float cx = GameToScreenX(w.Hero().X), cy = GameToScreenY(w.Hero().Y);
    for (const QuadDraw& q : w.devices.render->lastFrame)
        if (std::abs(q.x + q.w / 2 - cx) < 0.5f && std::abs(q.y + q.h / 2 - cy) < 0.5f) return q;
    return std::nullopt;
}

// A fresh zombie has 2 health and a plain strike takes 1, so the expected pairs show which of the
// two was hit. The zombies reach 1.6 to each side: with the hero at -10 the tip covers -6.0 to
// -5.2, and the bodies begin at -6.1 and -5.6.
TEST(HeroAttack, StrikeHitsOnlyTheFirstLivingMonsterInReach) {
    struct Case {
        const char* name;
        bool firstDying, firstDead;
        std::int32_t firstHealth, secondHealth;
    };
    for (const Case c : {Case{"both living", false, false, 1, 2}, Case{"first dying", true, false, 2, 1},
                         Case{"first dead", false, true, 2, 1}}) {
        ActorWorld w;
        // The tip reaches from 4.0 to 4.8 ahead: both bodies touch it.
        TZombie& first = w.AddMonster<TZombie>(-4.5, -8);
        // The reference to the first zombie survives this call, since the list holds owning
        // pointers and growing it moves only those.
        TZombie& second = w.AddMonster<TZombie>(-4.0, -8);
        // A dying or dead monster is still in the list and still in reach; the strike has to pass
        // it over and go on to the next.
        if (c.firstDying) first.SetState(MonsterState::Dying);
        if (c.firstDead) first.SetState(MonsterState::Dead);
        Strike(w);
        EXPECT_EQ(first.Health, c.firstHealth) << c.name;
        EXPECT_EQ(second.Health, c.secondHealth) << c.name;
        EXPECT_TRUE(w.Playing((c.firstDying || c.firstDead ? second : first).SoundStakeHit)) << c.name;
    }
}

TEST(HeroAttack, StrikeOutOfReachHitsNothing) {
    ActorWorld w;
    // The sum is -3.5, which puts the near edge of the body at -5.1, while the tip ends at -5.2.
    TZombie& near = w.AddMonster<TZombie>(-10 + 4.8 + 1.7, -8);  // body starts 0.1 past the tip
    Strike(w);
    EXPECT_EQ(near.Health, 2);
}

TEST(HeroAttack, PlainStrikeRunsThreeStepsWithTwoSparks) {
    ActorWorld w;
    THero& hero = w.Hero();
    int sparks = 0;
    EXPECT_EQ(Strike(w, &sparks), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(sparks, 2);
    EXPECT_EQ(BusySparks(hero), 1);  // the first has sprayed its 8 frames
    // The spark sits 5.6 ahead of the hero and 0.2 above his centre at -8.
    EXPECT_NEAR(static_cast<double>(hero.Sparks[0].X), -10 + 5.6, 1e-9);
    EXPECT_NEAR(static_cast<double>(hero.Sparks[0].Y), -7.8, 1e-9);
    EXPECT_TRUE(hero.Standing());
    EXPECT_EQ(hero.Frame, 1);
    EXPECT_TRUE(w.Playing(hero.SoundCord));
}

TEST(HeroAttack, PowerDoublesTheStrikeUntilItEnds) {
    ActorWorld w;
    THero& hero = w.Hero();
    TGame& g = w.Game();
    TZombie& zombie = w.AddMonster<TZombie>(-4.5, -8);

    // Power changes the resting cord frame at once, without waiting for a strike, and EndPower
    // changes it back in the same way.
    g.StartPower();
    EXPECT_EQ(hero.CordFrame, 3);
    EXPECT_EQ(Strike(w), (std::vector<std::int32_t>{3, 4, 3}));
    EXPECT_TRUE(zombie.Dying());  // two points at once
    EXPECT_EQ(g.Score(), 50);

    g.EndPower();
    EXPECT_EQ(hero.CordFrame, 1);
    // The first zombie no longer counts as living, so the plain strike passes it over and takes
    // one point from this one, although both were placed at the same spot.
    TZombie& other = w.AddMonster<TZombie>(-4.5, -8);
    EXPECT_EQ(Strike(w), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(other.Health, 1);
    EXPECT_FALSE(other.Dying());
}

TEST(HeroAttack, KeysIgnoredWhileAttackingAndThrowWithoutAmmunition) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Tap(kKeySpace);  // no ammunition
    EXPECT_FALSE(hero.Attacking());
    w.Tap(kKeyLeftCtrl);
    ASSERT_TRUE(hero.Attacking());
    // Ammunition arrives only now, so that from here on the running strike is the one thing left
    // that can refuse the throw.
    w.Game().SetAmmo(3);
    w.Frames(3);
    w.Tap(kKeySpace);  // during the strike
    EXPECT_FALSE(hero.Throwing());
    w.FinishAttack();
    // A refused throw must cost nothing.
    EXPECT_EQ(w.Game().Ammo(), 3);
    EXPECT_EQ(FlyingMissiles(hero), 0);
}

TEST(HeroAttack, ThrowSpendsOneUnitAndLaunchesOnItsSecondStep) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Game().SetAmmo(2);
    w.Tap(kKeySpace);
    EXPECT_TRUE(hero.Throwing());
    // A throw leaves the cord unarmed, which is why no sparks are expected once it is over.
    EXPECT_FALSE(hero.CordArmed());
    // The wait stops in the very frame of the launch, so the missile is still at its starting
    // point, 1.3 ahead of the hero, with no step of 0.5 taken yet.
    int frames = 0;
    while (FlyingMissiles(hero) == 0 && frames++ < 50) w.Frame();
    EXPECT_EQ(w.Game().Ammo(), 1);
    EXPECT_EQ(FlyingMissiles(hero), 1);
    EXPECT_EQ(hero.Missiles[0].Facing, 1);
    EXPECT_NEAR(static_cast<double>(hero.Missiles[0].X), -10 + 1.3 + 0.5 * 0, 1e-9);
    w.FinishAttack();
    EXPECT_EQ(BusySparks(hero), 0);
    EXPECT_EQ(hero.CordFrame, 1);
}

TEST(HeroAttack, ThrowWithEverySlotFlyingSpendsTheUnitAndLaunchesNothing) {
    ActorWorld w;
    THero& hero = w.Hero();
    // Filling every slot far from the hero leaves the throw no free one to launch from.
    for (THeroMissile& missile : hero.Missiles) missile.Launch(1, 100, 100);
    w.Game().SetAmmo(1);
    w.Tap(kKeySpace);
    w.FinishAttack();
    // The unit is spent whether or not a slot was found.
    EXPECT_EQ(w.Game().Ammo(), 0);
    EXPECT_EQ(FlyingMissiles(hero), THero::kMissileCount);
}

TEST(HeroAttack, HitBeforeTheLaunchStepLaunchesNothing) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Game().SetAmmo(1);
    w.Tap(kKeySpace);
    // The hit comes after the key press but before the second step, and it breaks off the throw.
    hero.Hit(1);
    // Thirty frames are about 400 ms, enough for the hurt pose to run out and for a launch left
    // pending to show itself.
    w.Frames(30);
    // The unit is still there because it is spent at the launch step, not at the key press.
    EXPECT_EQ(w.Game().Ammo(), 1);
    EXPECT_EQ(FlyingMissiles(hero), 0);
    EXPECT_FALSE(hero.Hurt());
    EXPECT_FALSE(hero.Attacking());
}

TEST(HeroHurt, HitsCostOneStepEachAndTheHurtPoseEndsAfterAHundredMs) {
    ActorWorld w;
    THero& hero = w.Hero();
    TGame& g = w.Game();
    hero.Hit(1);
    hero.Hit(3);  // any positive damage is one step
    // Health starts at 5, and the second hit counts although the hero is already hurt.
    EXPECT_EQ(g.Health(), 3);
    EXPECT_TRUE(hero.Hurt());
    EXPECT_TRUE(w.Playing(hero.SoundDamage));
    hero.Hit(0);
    EXPECT_EQ(g.Health(), 3);
    w.Frames(7);  // 93 ms
    EXPECT_TRUE(hero.Hurt());
    // The eighth frame brings the time to about 107 ms, past the limit of 100.
    w.Frame();
    EXPECT_FALSE(hero.Hurt());
    EXPECT_TRUE(hero.Standing());
    EXPECT_EQ(hero.Frame, 1);
}

TEST(HeroHurt, NoDamageWhileTheGuardRuns) {
    ActorWorld w;
    // A BlinkTime of 0 already counts as a running guard.
    w.Game().State().BlinkTime = 0;
    w.Hero().Hit(1);
    EXPECT_EQ(w.Game().Health(), 5);
    EXPECT_FALSE(w.Hero().Hurt());
}

TEST(HeroHurt, LastStepPlaysFourDeathFramesThenStartsTheDeathDelayOnce) {
    ActorWorld w;
    THero& hero = w.Hero();
    TGame& g = w.Game();
    g.SetHealth(1);
    hero.Hit(1);
    EXPECT_EQ(g.Health(), 0);
    EXPECT_TRUE(w.Playing(hero.SoundDie));
    std::vector<std::uint32_t> frameTicks;
    int frames = 0;
    // A negative DyingDelay means that the delay has not started; the frame count keeps the loop
    // from running on if it never does.
    while (g.State().DyingDelay < 0 && frames++ < 200) {
        const std::int32_t before = hero.Frame;
        w.Frame();
        if (hero.Frame != before) frameTicks.push_back(w.clock.TickCount());
    }
    ASSERT_EQ(frameTicks.size(), 3u);  // frames 2, 3, 4
    // Eleven frames of 13.3 ms make only 147 ms, so each picture has to last at least twelve.
    for (std::size_t i = 1; i < frameTicks.size(); ++i) EXPECT_GT(frameTicks[i] - frameTicks[i - 1], 150u);
    // The loop ends in the frame that sets the delay, so its full value is still there.
    EXPECT_EQ(g.State().DyingDelay, 1.0);
    EXPECT_EQ(hero.Frame, 4);
    hero.Hit(1);  // further hits cost nothing more and restart nothing
    EXPECT_EQ(g.Health(), 0);
    EXPECT_EQ(hero.Frame, 4);
}

TEST(HeroPose, BodySizePerPose) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*act)(ActorWorld&);
        float w, h;
    };
    const Case cases[] = {
        {"standing", [](ActorWorld&) {}, 97, 123},
        {"attacking", [](ActorWorld& w) { w.Tap(kKeyLeftCtrl); }, 135, 114},
        {"hurt", [](ActorWorld& w) { w.Hero().Hit(1); }, 104, 116},
        {"dying",
         [](ActorWorld& w) {
             w.Game().SetHealth(1);
             w.Hero().Hit(1);
             w.Frames(12);
         },
         144, 118},
        {"attack ends in the air",
         [](ActorWorld& w) {
             // The strike is over before the rise is, so the body must go back to the size of the
             // air pose and not to that of the standing one.
             w.Tap(kKeyUp);
             w.Tap(kKeyLeftCtrl);
             w.FinishAttack();
         },
         110, 108},
    };
    for (const Case& c : cases) {
        ActorWorld w;
        c.act(w);
        const auto body = DrawnBody(w);
        ASSERT_TRUE(body.has_value()) << c.name;
        EXPECT_FLOAT_EQ(body->w, c.w) << c.name;
        EXPECT_FLOAT_EQ(body->h, c.h) << c.name;
    }
}

}  // namespace
}  // namespace gw::test
