// The level part of the state dump: the counters, the game's flags and
// timers, the hero and every actor.
#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "scene/game_context.h"
#include "scene/state_dump.h"
#include "scene/tgame.h"

namespace gw {

namespace {

// Writes the hero as one object, with the missiles in use nested inside it.
void DumpHero(const THero& hero, JsonWriter& out) {
    out.BeginObject("hero")
        .Field("x", hero.X)
        .Field("y", hero.Y)
        .Field("facing", hero.Facing)
        .Field("frame", hero.Frame)
        .Field("cordFrame", hero.CordFrame)
        .Field("standing", hero.Standing())
        .Field("walking", hero.Walking())
        .Field("rising", hero.Rising())
        .Field("falling", hero.Falling())
        .Field("attacking", hero.Attacking())
        .Field("throwing", hero.Throwing())
        .Field("hurt", hero.Hurt())
        .Field("jumpCounter", hero.JumpCounter)
        .Field("scrollSteps", hero.ScrollSteps)
        .Field("platformIndex", hero.PlatformIndex);
    // Opened before the hero's object is closed, which makes the array one of the hero's fields.
    out.BeginArray("missiles");
    for (const THeroMissile& missile : hero.Missiles) {
        // Free slots are skipped, so a position in the array is not the missile's slot number.
        if (missile.Free) continue;
        out.BeginObject()
            .Field("x", missile.X)
            .Field("y", missile.Y)
            .Field("facing", missile.Facing)
            .Field("age", missile.Age)
            .EndObject();
    }
    out.EndArray();
    out.EndObject();
}

// Writes the four actor lists as arrays, in list order. It must run while the "game" object is
// open, since the arrays are keyed fields of that object.
void DumpActors(const TGame& g, JsonWriter& out) {
    out.BeginArray("monsters");
    // No monster is filtered out: a dead one still in the list appears with its dead flag true.
    for (const auto& m : g.Actors().Monsters) {
        out.BeginObject()
            .Field("kind", m->Kind().name)
            .Field("x", m->X)
            .Field("y", m->Y)
            .Field("facing", m->Facing)
            .Field("frame", m->Frame)
            .Field("health", m->Health)
            .Field("walking", m->Walking())
            .Field("attacking", m->Attacking())
            .Field("dying", m->Dying())
            .Field("dead", m->Dead())
            .Field("patrol", m->PatrolCounter)
            .EndObject();
    }
    out.EndArray();
    out.BeginArray("platforms");
    for (const auto& p : g.Actors().Platforms)
        out.BeginObject().Field("kind", p->Kind).Field("x", p->X).Field("y", p->Y).EndObject();
    out.EndArray();
    out.BeginArray("graves");
    for (const auto& gr : g.Actors().Graves)
        out.BeginObject().Field("kind", gr->Kind).Field("x", gr->X).Field("y", gr->Y).EndObject();
    out.EndArray();
    out.BeginArray("bonuses");
    // A taken bonus is likewise written while it is in the list, and told apart by its flag.
    for (const auto& b : g.Actors().Bonuses)
        out.BeginObject()
            .Field("kind", b->Kind().name)
            .Field("x", b->X)
            .Field("y", b->Y)
            .Field("taken", b->Taken)
            .EndObject();
    out.EndArray();
}

}  // namespace

// Adds the "game" object to a writer that the caller has already opened, since a keyed object has
// to stand inside another one.
void DumpLevel(GameContext& game, JsonWriter& out) {
    out.BeginObject("game");
    // Without a game the object is closed at once, so the key is still present with an empty
    // object and the braces stay paired.
    if (!game.Game) {
        out.EndObject();
        return;
    }
    const TGame& g = *game.Game;
    // The levelComplete, timeOver and gameOver flags all come from the one Phase, so at most one
    // is true, and while the hero is dying all three are false. The two Shown flags belong to the
    // messages and are read separately.
    out.Field("score", g.Score())
        .Field("level", g.Level())
        .Field("lives", g.Lives())
        .Field("health", g.Health())
        .Field("ammo", g.Ammo())
        .Field("resourcesCreated", g.View().ResourcesCreated)
        .Field("timeLeft", g.State().TimeLeft)
        .Field("levelComplete", g.State().Phase == LevelPhase::LevelComplete)
        .Field("completeShown", g.State().CompleteMessage.Shown)
        .Field("timeOver", g.State().Phase == LevelPhase::TimeOver)
        .Field("timeOverShown", g.State().TimeOverMessage.Shown)
        .Field("gameOver", g.State().Phase == LevelPhase::GameOver)
        .Field("gameOverDelay", g.State().GameOverDelay)
        .Field("dyingDelay", g.State().DyingDelay)
        .Field("blinkTime", g.State().BlinkTime)
        .Field("powerActive", g.State().Power.Active)
        .Field("powerTime", g.State().Power.Time);
    // With no hero the "hero" key is left out, whereas the actor arrays are written even when
    // empty.
    if (g.Actors().Hero) DumpHero(*g.Actors().Hero, out);
    DumpActors(g, out);
    out.EndObject();
}

}  // namespace gw
