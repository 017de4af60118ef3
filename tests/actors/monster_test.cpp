// Monsters: patrol, reach, attacks, hits, dying, and each kind's own ways.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "sprites/virtual_screen.h"
#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

// Monster frames only; the hero stands still wherever the test puts him.
void Step(ActorWorld& w, TEnemy& monster, int frames) {
    // The clock moves before the monster does, so each Update sees a new time. Neither the hero
    // nor the particles are updated here.
    for (int i = 0; i < frames; ++i) {
        w.Tick();
        monster.Update();
    }
}

// The counter goes up by one a frame when facing right and down when facing left, and each frame
// walks 0.133. From 99 the first frame reaches 100; the second turns and walks back within the
// same frame, so the counter is 99 again and x has not changed overall.
TEST(Monster, PatrolTurnsAtPlusAndMinusHundred) {
    struct Case {
        std::int32_t counter;
        std::uint8_t facing;
        std::int32_t counterAfter;
        std::uint8_t facingAfter;
        double dx;  // over the two frames
    };
    for (const Case c : {Case{99, 1, 99, 0, 0}, Case{-99, 0, -99, 1, 0}, Case{50, 1, 52, 1, 0.266},
                         Case{-50, 0, -52, 0, -0.266}}) {
        ActorWorld w;
        TZombie& zombie = w.AddMonster<TZombie>(20, -8, c.facing);
        zombie.PatrolCounter = c.counter;
        Step(w, zombie, 2);  // reaches +-100, then turns
        EXPECT_EQ(zombie.PatrolCounter, c.counterAfter) << c.counter;
        EXPECT_EQ(zombie.Facing, c.facingAfter) << c.counter;
        EXPECT_NEAR(static_cast<double>(zombie.X), static_cast<double>(20 + c.dx), 1e-9) << c.counter;
    }
}

// The counter starts in the middle, so the first leg takes 100 frames and the turn comes on frame
// 101. That frame already counts down to 99, so 199 more reach -100, and the next one turns again:
// a full leg is 200 frames.
TEST(Monster, FirstLegIsHalfAPatrol) {
    ActorWorld w;
    TZombie& zombie = w.AddMonster<TZombie>(20, -8, 1);
    Step(w, zombie, 100);
    EXPECT_EQ(zombie.Facing, 1);
    Step(w, zombie, 1);
    EXPECT_EQ(zombie.Facing, 0);
    Step(w, zombie, 199);
    EXPECT_EQ(zombie.Facing, 0);
    Step(w, zombie, 1);
    EXPECT_EQ(zombie.Facing, 1);
}

// Zombies and skeletons have the same box whichever way they face: at x 5 it runs from 3.0 to 6.2.
// The witch reaches only to the side she faces, so at x 5 facing left hers runs from 2.2 to 5.
TEST(Monster, ReachBoxes) {
    struct Case {
        const char* name;
        int kind;  // 0 zombie, 1 witch, 2 skeleton
        std::uint8_t facing;
        double left, right;  // relative to the centre
    };
    for (const Case c : {Case{"zombie left", 0, 0, -2.0, 1.2}, Case{"zombie right", 0, 1, -2.0, 1.2},
                         Case{"skeleton right", 2, 1, -2.0, 1.2}, Case{"witch left", 1, 0, -2.8, 0.0},
                         Case{"witch right", 1, 1, 0.0, 2.8}}) {
        ActorWorld w;
        TEnemy* monster = nullptr;
        if (c.kind == 0) monster = &w.AddMonster<TZombie>(5, -8, c.facing);
        if (c.kind == 1) monster = &w.AddMonster<TWitch>(5, 0, c.facing);
        if (c.kind == 2) monster = &w.AddMonster<TSkelet>(5, -8, c.facing);
        const TBox reach = monster->ReachBox();
        EXPECT_NEAR(reach.Left, 5 + c.left, 1e-12) << c.name;
        EXPECT_NEAR(reach.Right, 5 + c.right, 1e-12) << c.name;
        EXPECT_NEAR(reach.Top - reach.Bottom, 3.6, 1e-12) << c.name;
    }
}

// The values from level 5 on fit 300 + 750 / level with the fraction dropped: at level 7, 750 / 7
// is 107.1, which gives 407. Levels 1 and 4 both give 500, which that sum would not.
TEST(Monster, AttackIntervalByLevel) {
    struct Case {
        std::int32_t level;
        std::uint32_t ms;
    };
    for (const Case c :
         {Case{1, 500}, Case{4, 500}, Case{5, 450}, Case{7, 407}, Case{10, 375}, Case{30, 325}})
        EXPECT_EQ(AttackInterval(c.level), c.ms) << c.level;
}

// The hero keeps to the zombie's side; attacks start no closer than the
// level's interval.
TEST(Monster, AttacksStartAtLeastTheIntervalApart) {
    for (const std::int32_t level : {1, 5, 30}) {
        ActorWorld w(level);
        w.Game().State().BlinkTime = 0;  // the hero takes no damage here
        TZombie& zombie = w.AddMonster<TZombie>(-10, -8, 1);
        std::vector<std::uint32_t> starts;
        for (int i = 0; i < 300; ++i) {
            // Putting the hero on the zombie again each frame keeps him within reach while it
            // patrols, so the interval alone decides when the next attack starts.
            w.Hero().X = zombie.X;
            // Read before Update, so that only the frame in which an attack begins is recorded and
            // not every frame it lasts.
            const bool before = zombie.Attacking();
            w.Tick();
            zombie.Update();
            if (zombie.Attacking() && !before) starts.push_back(w.clock.TickCount());
        }
        // With fewer than two starts the loop below would compare nothing and the test would pass
        // without having checked an interval.
        ASSERT_GE(starts.size(), 3u) << level;
        const std::uint32_t interval = AttackInterval(level);
        for (std::size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GT(starts[i] - starts[i - 1], interval) << level;
            EXPECT_LE(starts[i] - starts[i - 1], interval + 14) << level;  // the next frame after it
        }
    }
}

// The reach is tested again when the blow falls at the end of the attack, not only when the attack
// starts. Stepping out of reach in between therefore saves the hero, though the attack itself
// plays to its end.
TEST(Monster, BlowLandsOnlyOnAHeroStillThere) {
    struct Case {
        const char* name;
        bool heroLeaves;
        std::int32_t health;
    };
    for (const Case c : {Case{"stays", false, 4}, Case{"steps away", true, 5}}) {
        ActorWorld w;
        TZombie& zombie = w.AddMonster<TZombie>(-7, -8, 1);  // reach -9 .. -5.8
        Step(w, zombie, 1);
        ASSERT_TRUE(zombie.Attacking()) << c.name;
        EXPECT_TRUE(w.Playing(zombie.SoundAttack)) << c.name;
        // At -14 he is well left of the reach, which ends at -9. He leaves only after the attack
        // has begun, so the first checks are the same for both rows.
        if (c.heroLeaves) w.Hero().X = -14;
        // Eight frames are about 107 ms, enough to move on by one picture. The second picture is
        // up and the health is still 5, which shows that the blow has not fallen yet.
        Step(w, zombie, 8);
        EXPECT_EQ(zombie.Frame, 2) << c.name;
        EXPECT_EQ(w.Game().Health(), 5) << c.name;
        Step(w, zombie, 8);
        EXPECT_FALSE(zombie.Attacking()) << c.name;
        EXPECT_TRUE(zombie.Walking()) << c.name;
        EXPECT_EQ(w.Game().Health(), c.health) << c.name;
        EXPECT_EQ(w.Hero().Hurt(), !c.heroLeaves) << c.name;
    }
}

// A zombie has 3 dying pictures and a skeleton 4, each lasting 8 frames here. The last picture
// stays on the body once the state goes from dying to dead.
TEST(Monster, DyingFramesThenTheBodyStays) {
    struct Case {
        int kind;
        int dieFrames;
    };
    for (const Case c : {Case{0, 3}, Case{2, 4}}) {
        ActorWorld w;
        TEnemy& monster = c.kind == 0 ? static_cast<TEnemy&>(w.AddMonster<TZombie>(5, -8))
                                      : static_cast<TEnemy&>(w.AddMonster<TSkelet>(5, -8));
        // A skeleton that has not finished rising puts off its dying, which would upset the frame
        // counts below; 100 is fully risen.
        if (c.kind == 2) static_cast<TSkelet&>(monster).RiseCounter = 100;
        monster.Hit(1);
        EXPECT_EQ(monster.Health, 1);
        EXPECT_TRUE(monster.Walking());
        monster.Hit(1);
        EXPECT_TRUE(monster.Dying());
        EXPECT_FALSE(monster.Walking());
        // The killing hit changes the state and does not subtract, so health never tells whether a
        // monster is dead; ask Dying or Dead instead.
        EXPECT_EQ(monster.Health, 1);  // left as it was
        monster.Hit(5);                // a dying monster dies once
        // Read after the extra hit, so a monster that paid its score twice would fail here.
        EXPECT_EQ(w.Game().Score(), monster.Kind().score);
        // The first picture is up already, so the last one is a picture fewer away: 16 frames for
        // the zombie, 24 for the skeleton.
        Step(w, monster, 8 * (c.dieFrames - 1));
        EXPECT_EQ(monster.Frame, c.dieFrames);
        EXPECT_TRUE(monster.Dying());
        Step(w, monster, 8);
        EXPECT_TRUE(monster.Dead());
        EXPECT_EQ(monster.Frame, c.dieFrames);
        const double x = monster.X;
        Step(w, monster, 20);
        EXPECT_EQ(monster.X, x);
        w.Hero().ScrollWorld();  // the body scrolls with the level
        EXPECT_NEAR(static_cast<double>(monster.X), static_cast<double>(x - 0.05), 1e-6);
    }
}

// One hit kills a witch, here 10 units above the ground. The two bounds together say that she
// comes down to -8 and stops there, less than 0.1 below it, rather than sinking on.
TEST(Monster, KilledWitchSinksToTheGround) {
    ActorWorld w;
    TWitch& witch = w.AddMonster<TWitch>(5, 2);
    witch.Hit(1);
    Step(w, witch, 40);
    EXPECT_TRUE(witch.Dead());
    Step(w, witch, 200);
    EXPECT_LE(witch.Y, -8);
    EXPECT_GT(witch.Y, -8.1);
}

TEST(Monster, WitchFigures) {
    // At a quarter of pi, s and c are both about 0.707, and the six heights over a base of 1 all
    // differ: 2, 1.414, 0, 0.293, 0.586 and 1.828. A mixed-up figure number therefore shows.
    const double p = std::numbers::pi_v<double> / 4;
    const double s = std::sin(p), c = std::cos(p);
    struct Case {
        std::int32_t figure;
        double height;
    };
    for (const Case k : {Case{0, 1 + 1}, Case{1, 1 + s + c - 1}, Case{2, 1 - 1}, Case{3, 1 - s},
                         Case{4, 1 + 1 - s - c}, Case{5, 1 + 2 * (s + c - 1)}})
        EXPECT_NEAR(static_cast<double>(TWitch::FigureHeight(k.figure, p, 1)), static_cast<double>(k.height),
                    1e-15)
            << k.figure;
}

TEST(Monster, WitchTooHighOrTooLowFliesTheFigureThatBringsHerBack) {
    struct Case {
        double y;
        std::int32_t figure;
    };
    for (const Case c : {Case{3.5, 3}, Case{-2.5, 4}}) {
        ActorWorld w;
        TWitch& witch = w.AddMonster<TWitch>(25, 0);
        // A phase of a whole turn ends the current figure, so the next Update has to choose a new
        // one. Y is moved after the witch is made, so BaseY can match it only if the new figure
        // takes its base from where she is.
        witch.FlightPhase = 2 * std::numbers::pi_v<double>;
        witch.Y = c.y;
        Step(w, witch, 1);
        EXPECT_EQ(witch.FlightFigure, c.figure);
        EXPECT_EQ(witch.BaseY, c.y);
        EXPECT_NEAR(static_cast<double>(witch.FlightPhase), 0, 1e-15);
    }
}

TEST(Monster, SkeletonRisesNearTheScreenThenWalks) {
    ActorWorld w;
    TSkelet& skelet = w.AddMonster<TSkelet>(20, -8, 1);
    Step(w, skelet, 10);  // too far: stays under ground, invisible
    EXPECT_EQ(skelet.RiseCounter, 0);
    EXPECT_EQ(skelet.X, 20);
    // From 13 on the rise begins and counts one a frame, starting with the first, so 99 frames
    // give 99. She neither walks nor changes picture until it reaches 100.
    skelet.X = 13;
    // Two points are enough to kill, yet the picture stays at 1 for the whole rise.
    skelet.Hit(2);  // hit unseen: dying waits for the rise
    Step(w, skelet, 99);
    EXPECT_EQ(skelet.RiseCounter, 99);
    EXPECT_EQ(skelet.Frame, 1);
    EXPECT_EQ(skelet.X, 13);
    Step(w, skelet, 1);
    EXPECT_EQ(skelet.RiseCounter, 100);
    Step(w, skelet, 1);  // the hit is long past: the first dying step comes at once
    EXPECT_TRUE(skelet.Dying());
    EXPECT_EQ(skelet.Frame, 2);
}

TEST(Monster, TrailsOnlyOnScreenAndNoneForSkeletons) {
    struct Case {
        const char* name;
        int kind;  // 0 zombie, 1 witch, 2 skeleton
        double x;
        int zombieSlots, witchSlots;
    };
    for (const Case c : {Case{"zombie on screen", 0, 10, 1, 0}, Case{"zombie off screen", 0, 20, 0, 0},
                         Case{"witch on screen", 1, -10, 0, 1}, Case{"witch off screen", 1, -16, 0, 0},
                         Case{"skeleton", 2, 0, 0, 0}}) {
        ActorWorld w;
        TEnemy* monster = nullptr;
        if (c.kind == 0) monster = &w.AddMonster<TZombie>(c.x, -8);
        if (c.kind == 1) monster = &w.AddMonster<TWitch>(c.x, 0);
        if (c.kind == 2) {
            TSkelet& skelet = w.AddMonster<TSkelet>(c.x, -8);
            // Fully risen and at x 0, so the empty tables come from its kind and not from its
            // being under ground or off the screen.
            skelet.RiseCounter = 100;
            monster = &skelet;
        }
        Step(w, *monster, 3);  // 40 ms: a single trail particle
        auto busy = [](const auto& table) {
            int n = 0;
            // A negative Life marks a free slot; zero still counts as busy.
            for (const ParticleSlot& slot : table) n += slot.Life >= 0 ? 1 : 0;
            return n;
        };
        EXPECT_EQ(busy(w.Game().Actors().ZombieParticles), c.zombieSlots) << c.name;
        EXPECT_EQ(busy(w.Game().Actors().WitchParticles), c.witchSlots) << c.name;
        if (c.witchSlots) {
            const ParticleSlot& slot = w.Game().Actors().WitchParticles[0];
            // Step does not update particles, so the slot still holds the values it was made with.
            EXPECT_EQ(slot.Life, 0.5);
            EXPECT_EQ(slot.Y, -2.6);  // made before her first flight step, at y 0
            EXPECT_LE(std::abs(static_cast<double>(slot.X - c.x)), 29.0 / 25 + 0.2);
        }
        if (c.zombieSlots) {
            const ParticleSlot& slot = w.Game().Actors().ZombieParticles[0];
            EXPECT_LE(std::abs(static_cast<double>(slot.X - c.x)), 29.0 / 25 + 0.3);
            EXPECT_LE(std::abs(static_cast<double>(slot.Y + 8)), 29.0 / 25);
        }
    }
}

TEST(Monster, RebuildKeepsTheStateAndDestructionFreesTheTextures) {
    ActorWorld w;
    const Engine::Stats before = w.engine.GetStats();
    TZombie& zombie = w.AddMonster<TZombie>(5, -8, 1);
    EXPECT_EQ(w.engine.GetStats().textures, before.textures + 18);
    EXPECT_EQ(w.engine.GetStats().sounds, before.sounds + 4);
    // Health and counter are moved off their starting values, so a Rebuild that reset them would
    // be noticed.
    zombie.Hit(1);
    zombie.PatrolCounter = 42;
    zombie.Rebuild();  // the new set takes the place of the old one
    EXPECT_EQ(zombie.Health, 1);
    EXPECT_EQ(zombie.PatrolCounter, 42);
    EXPECT_TRUE(zombie.Walking());
    // Still 18 over the start and not 36: the old set has to be released when the new one is made.
    EXPECT_EQ(w.engine.GetStats().textures, before.textures + 18);
    EXPECT_EQ(w.engine.GetStats().sounds, before.sounds + 4);
    // The list owns its monsters, so this destroys the zombie, and the reference to it must not be
    // used afterwards.
    w.Game().Actors().Monsters.clear();
    EXPECT_EQ(w.engine.GetStats().textures, before.textures);
    EXPECT_EQ(w.engine.GetStats().sounds, before.sounds);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// After an engine restart the new quad stands where the monster is (not at
// the screen centre), and a skeleton still under ground stays unseen.
TEST(Monster, RebuiltQuadIsPlacedAndARisingSkeletonStaysUnseen) {
    struct Case {
        const char* name;
        bool skeleton;
        bool drawn;
    };
    for (const Case c : {Case{"zombie", false, true}, Case{"rising skeleton", true, false}}) {
        ActorWorld w;
        TEnemy& monster = c.skeleton ? static_cast<TEnemy&>(w.AddMonster<TSkelet>(5, -8))
                                     : static_cast<TEnemy&>(w.AddMonster<TZombie>(5, -8));
        if (c.skeleton) static_cast<TSkelet&>(monster).RiseCounter = 0;
        // Closing and reopening the engine is the restart; Rebuild comes after it because the new
        // quad has to be made in the reopened engine.
        w.engine.i3ImpactClose();
        w.engine.i3ImpactOpen(1, 0);
        monster.Rebuild();
        // Asked for in both rows, so a rising skeleton has to stay unseen even when its sprite is
        // told to show.
        monster.Sprite.Show();
        w.engine.iRender();
        int atPlace = 0, atCentre = 0;
        for (const QuadDraw& q : w.devices.render->lastFrame) {
            // A quad's x and y are its corner, so half its size is added to get the centre before
            // comparing it within half a pixel. A quad nobody placed would be found at 400, 300.
            const float cx = q.x + q.w / 2, cy = q.y + q.h / 2;
            atPlace +=
                std::abs(cx - GameToScreenX(5)) < 0.5f && std::abs(cy - GameToScreenY(-8)) < 0.5f ? 1 : 0;
            atCentre += std::abs(cx - 400) < 0.5f && std::abs(cy - 300) < 0.5f ? 1 : 0;
        }
        EXPECT_EQ(atPlace, c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(atCentre, 0) << c.name;
    }
}

}  // namespace
}  // namespace gw::test
