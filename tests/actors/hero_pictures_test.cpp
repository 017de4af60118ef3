// What the hero's quads show: every pose change ends on its incoming
// picture, and an engine restart brings back the pose it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "sprites/virtual_screen.h"
#include "tests/actors/actor_world.h"

namespace gw::test {
namespace {

// The device picture of the quad drawn centred at (x, y), or -1.
int DrawnAt(ActorWorld& w, float x, float y) {
    // Quads are told apart by their centre alone, and the first match in drawing order wins, so
    // the place asked for should hold no other quad.
    w.engine.iRender();
    for (const QuadDraw& q : w.devices.render->lastFrame)
        if (std::abs(q.x + q.w / 2 - x) < 0.5f && std::abs(q.y + q.h / 2 - y) < 0.5f) return q.texture;
    return -1;
}

int BodyPicture(ActorWorld& w) {
    return DrawnAt(w, GameToScreenX(w.Hero().X), GameToScreenY(w.Hero().Y));
}

// The device picture behind a texture handle, drawn on a probe quad.
int PictureOf(ActorWorld& w, std::int32_t texture) {
    // A texture handle and the picture number the device records are not the same thing. Drawing
    // the handle on a quad of its own, at a spot away from the hero, turns it into a number that
    // can be compared with what the hero shows.
    TMeshSprite probe = TMeshSprite::CreateBare(w.engine, 30);
    w.engine.iMeshTextureSet(probe.Mesh, texture);
    PlaceMesh(w.engine, probe.Mesh, 777, 11);
    probe.Show();
    return DrawnAt(w, 777, 11);
}

TEST(HeroPictures, EveryFrameHasAPictureOfItsOwn) {
    ActorWorld w;
    const THero& h = w.Hero();
    std::vector<int> seen;
    auto add = [&](std::int32_t texture) { seen.push_back(PictureOf(w, texture)); };
    // The first index is the facing, 0 for left and 1 for right. Frames count from 1, so entry 0
    // of the inner arrays is left out.
    for (std::size_t f = 0; f < 2; ++f) {
        add(h.StandTextures[f]);
        for (std::size_t i = 1; i <= 4; ++i)
            add(h.WalkTextures[f][i]), add(h.HurtTextures[f][i]), add(h.CordTextures[f][i]);
        for (std::size_t i = 1; i <= 2; ++i) add(h.AttackTextures[f][i]), add(h.AirTextures[f][i]);
    }
    // Sorting brings equal pictures side by side, where adjacent_find can see them.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    // Each facing has 1 stand picture, 3 x 4 for walking, hurt and cord, and 2 x 2 for attack and
    // air: 17, and twice that is 34.
    EXPECT_EQ(seen.size(), 34u);
    // The smallest being above 0 also proves that no probe came back as -1, which means not drawn.
    EXPECT_GT(seen.front(), 0);
}

// Every pose shows its frame, and the body made again after an engine
// restart shows the same one.
TEST(HeroPictures, EachPoseShowsItsFrameAlsoAfterARestart) {
    using Picked = std::int32_t (*)(const THero&);
    struct Case {
        const char* name;
        std::function<void(ActorWorld&)> act;
        // The expected texture is looked up by a function because each case builds its own world,
        // and because it is asked for again after the rebuild.
        Picked expected;
    };
    const Case cases[] = {
        {"standing right", [](ActorWorld&) {},
         [](const THero& h) -> std::int32_t { return h.StandTextures[1]; }},
        {"walking left",
         [](ActorWorld& w) {
             w.Hold(kKeyLeft);
             w.Frames(9);
         },
         [](const THero& h) -> std::int32_t { return h.WalkTextures[0][2]; }},
        {"stopped facing left",
         [](ActorWorld& w) {
             w.Hold(kKeyLeft);
             w.Frames(3);
             w.Release(kKeyLeft);
             // The hero notices the released key only when he runs another frame.
             w.Frame();
         },
         [](const THero& h) -> std::int32_t { return h.StandTextures[0]; }},
        {"rising", [](ActorWorld& w) { w.Tap(kKeyUp); },
         [](const THero& h) -> std::int32_t { return h.AirTextures[1][1]; }},
        {"falling",
         [](ActorWorld& w) {
             w.Tap(kKeyUp);
             // With the tap's frame this makes 36: the rise takes 29 of them, so he is well into
             // the fall and not yet down.
             w.Frames(35);
         },
         [](const THero& h) -> std::int32_t { return h.AirTextures[1][2]; }},
        {"landed",
         [](ActorWorld& w) {
             w.Tap(kKeyUp);
             // Rise and fall take about 29 frames each, so 70 leave time to land and settle.
             w.Frames(70);
         },
         [](const THero& h) -> std::int32_t { return h.StandTextures[1]; }},
        {"striking", [](ActorWorld& w) { w.Tap(kKeyLeftCtrl); },
         [](const THero& h) -> std::int32_t { return h.AttackTextures[1][1]; }},
        {"second strike frame",
         [](ActorWorld& w) {
             w.Tap(kKeyLeftCtrl);
             w.Frames(8);
         },
         [](const THero& h) -> std::int32_t { return h.AttackTextures[1][2]; }},
        {"strike ended in the air",
         [](ActorWorld& w) {
             w.Tap(kKeyUp);
             w.Tap(kKeyLeftCtrl);
             w.FinishAttack();
         },
         [](const THero& h) -> std::int32_t { return h.AirTextures[1][1]; }},
        // The ledge goes from under a hero who strikes: he falls standing,
        // and keeps the stand picture once the strike is over.
        {"strike ended while slipping",
         [](ActorWorld& w) {
             w.AddPlatform(1, -10, 5);
             w.StandOn(0);
             // With the list emptied, nothing holds him up any more when the next frame runs.
             w.Game().Actors().Platforms.clear();
             w.Tap(kKeyLeftCtrl);
             w.FinishAttack();
             // Both are true together here, so the picture cannot be chosen from the falling state
             // alone.
             EXPECT_TRUE(w.Hero().Falling() && w.Hero().Standing());
         },
         [](const THero& h) -> std::int32_t { return h.StandTextures[1]; }},
        {"hurt", [](ActorWorld& w) { w.Hero().Hit(1); },
         [](const THero& h) -> std::int32_t { return h.HurtTextures[1][1]; }},
        {"hurt while walking",
         [](ActorWorld& w) {
             w.Hold(kKeyRight);
             w.Frames(3);
             w.Hero().Hit(1);
             // The hit has to end the walk even though the key is still held down.
             EXPECT_FALSE(w.Hero().Walking() || w.Hero().Standing());
         },
         [](const THero& h) -> std::int32_t { return h.HurtTextures[1][1]; }},
        {"dying, last frame",
         [](ActorWorld& w) {
             w.Game().SetHealth(1);
             w.Hero().Hit(1);
             // The three picture changes come a little over 150 ms apart, about 480 ms in all, and
             // 40 frames are about 533 ms.
             w.Frames(40);
         },
         [](const THero& h) -> std::int32_t { return h.HurtTextures[1][4]; }},
    };
    for (const Case& c : cases) {
        ActorWorld w;
        THero& hero = w.Hero();
        c.act(w);
        const int shown = BodyPicture(w);
        // This is checked on its own because two pictures that were both not drawn would compare
        // equal below.
        EXPECT_NE(shown, -1) << c.name;
        EXPECT_EQ(shown, PictureOf(w, c.expected(hero))) << c.name;
        // The line above tests what reached the screen; this one tests the handle the hero himself
        // reports, so a failure tells which of the two is wrong.
        EXPECT_EQ(hero.Picture(), c.expected(hero)) << c.name;

        w.engine.i3ImpactClose();
        w.engine.i3ImpactOpen(1, 0);
        // Rebuild makes the body again in the reopened engine and has to choose the picture from
        // the state the hero kept, not from the start pose.
        hero.Rebuild();
        hero.BodySprite.Show();
        EXPECT_EQ(BodyPicture(w), PictureOf(w, c.expected(hero))) << c.name << ", after a restart";
    }
}

TEST(HeroPictures, CordShowsPoweredFramesDuringAPoweredStrike) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Game().StartPower();
    w.Tap(kKeyLeftCtrl);
    w.Frames(8);  // body frame 2: the cord appears
    // The cord quad is centred 120 pixels ahead of the hero, who faces right here, and 10 pixels
    // off his centre in height.
    const float cordX = GameToScreenX(hero.X) + 120, cordY = GameToScreenY(hero.Y) - 10;
    // Cord frames 3 and 4 are the powered pair; 1 and 2 serve the plain strike.
    EXPECT_EQ(DrawnAt(w, cordX, cordY), PictureOf(w, hero.CordTextures[1][3]));
    w.Frames(8);
    EXPECT_EQ(DrawnAt(w, cordX, cordY), PictureOf(w, hero.CordTextures[1][4]));
    w.FinishAttack();
    EXPECT_EQ(DrawnAt(w, cordX, cordY), -1);  // hidden again
}

TEST(HeroPictures, RebuildAfterAnEngineRestartKeepsTheState) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Hold(kKeyLeft);
    w.Frames(9);
    w.Game().SetAmmo(1);
    // A missile in the middle of the array, facing left, shows that the rebuild keeps each slot's
    // own state.
    hero.Missiles[3].Launch(0, -5, -8);
    const double x = hero.X;
    const std::int32_t frame = hero.Frame;

    w.engine.i3ImpactClose();
    w.engine.i3ImpactOpen(1, 0);
    w.dir.WriteQuadMesh();
    hero.Rebuild();
    hero.BodySprite.Show();

    EXPECT_EQ(hero.X, x);
    EXPECT_EQ(hero.Frame, frame);
    EXPECT_EQ(hero.Facing, 0);
    EXPECT_TRUE(hero.Walking());
    EXPECT_FALSE(hero.Missiles[3].Free);
    EXPECT_EQ(hero.Missiles[3].Facing, 0);
    // Nine walking frames, about 120 ms, have made puffs by now. Unlike the missiles they do not
    // outlive the rebuild: every slot must be free again.
    for (const ParticleSlot& slot : hero.Puffs) EXPECT_LT(slot.Life, 0);
    EXPECT_EQ(BodyPicture(w), PictureOf(w, hero.WalkTextures[0][static_cast<std::size_t>(frame)]));
}

TEST(HeroPictures, LeavingTheLevelPutsTheStartPoseBack) {
    ActorWorld w;
    THero& hero = w.Hero();
    // Power, the left turn and the jump move facing, cord frame, position and pose away from their
    // start values, so the checks below cannot pass on values that never changed.
    w.Game().StartPower();
    w.Hold(kKeyLeft);
    w.Tap(kKeyUp);
    w.Frames(3);
    // Left is still held, but no frame runs after the reset, so the key cannot disturb the result.
    hero.ResetForLevel();
    EXPECT_TRUE(hero.Standing());
    EXPECT_FALSE(hero.Rising() || hero.Falling() || hero.Walking() || hero.Attacking() || hero.Hurt());
    EXPECT_EQ(hero.Facing, 1);
    // The plain cord comes back although EndPower was not called.
    EXPECT_EQ(hero.CordFrame, 1);
    EXPECT_EQ(hero.X, -10);
    EXPECT_EQ(hero.Y, -8);
    EXPECT_EQ(hero.ScrollSteps, 0);
    EXPECT_EQ(BodyPicture(w), -1);  // hidden until the scene shows it
    hero.BodySprite.Show();
    EXPECT_EQ(BodyPicture(w), PictureOf(w, hero.StandTextures[1]));
}

}  // namespace
}  // namespace gw::test
