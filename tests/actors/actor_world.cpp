/*
 * Builds a small game world for actor tests: generated asset files, an opened engine, a game with
 * set values and a visible hero. Tests add platforms, place the hero on one and advance time by
 * frames. Tick moves the clock and samples input; Frame also updates the hero.
 */
#include "tests/actors/actor_world.h"

#include <string>
#include <vector>

#include "sprites/texture_pack.h"

namespace gw::test {

namespace {
// Every picture a different size, so a drawn quad tells which it shows.
Bytes Picture(int n) {
    // Width n + 1 keeps picture 0 from being empty.
    return MakePng(n + 1, 1, 0xFF00FF00u + static_cast<std::uint32_t>(n));
}

Bytes PackOf(int entries) {
    std::vector<Bytes> pictures;
    for (int i = 0; i < entries; ++i) pictures.push_back(Picture(i));
    return MakePack(pictures);
}

const char* const kSounds[] = {"step",      "hero_jump", "damage",       "hero_die",   "kol",
                               "cord",      "kol_hit",   "monster_step", "zombie_hit", "zombie_die",
                               "witch_hit", "witch_die", "skelet_hit",   "skelet_die", "money"};
}  // namespace

ActorWorld::ActorWorld(std::int32_t level) {
    dir.WriteQuadMesh();
    WriteFile(dir.path() / "data" / "Hero.dat", PackOf(36));
    WriteFile(dir.path() / "data" / "particle_clot.dds", MakeDds(1, 1));
    for (const char* name : kSounds)
        WriteFile(dir.path() / "sound" / (std::string(name) + ".wav"), MakeWav(1.0));
    engine.i3ImpactOpen(1, 0);
    // A fixed seed makes the random numbers the same in each run.
    game.Random.Seed(7);

    game.Game = std::make_unique<TGame>(game);
    TGame& g = Game();
    // Uses pictures 101..150, whose widths of 102..151 cannot be confused with the 1..36 of the
    // hero's pack.
    for (std::size_t i = 1; i <= 50; ++i)
        g.View().MonsterFrames[i].bytes = Picture(100 + static_cast<int>(i));
    for (ParticleSlot& slot : g.Actors().ZombieParticles) CreateParticleSlot(engine, slot, ParticleLook{});
    for (ParticleSlot& slot : g.Actors().WitchParticles) CreateParticleSlot(engine, slot, ParticleLook{});
    g.View().Hud.HealthIcon = TMeshSprite::CreateBare(engine, 16);
    g.View().DeathSplash = TMeshSprite::CreateBare(engine, 19);
    g.SetLevel(level);
    g.SetScore(0);
    g.SetLives(3);
    g.SetHealth(5);
    g.SetAmmo(0);
    g.State().BlinkTime = -1;
    g.State().DyingDelay = -1;
    g.Actors().Hero = std::make_unique<THero>(g);
    g.Actors().Hero->Init();
    // His animation clock running from now, as in a game under way.
    g.Actors().Hero->AnimTick.Start(game.clock.TickCount());
    g.Actors().Hero->BodySprite.Show();
}

TPlatform& ActorWorld::AddPlatform(std::uint8_t kind, double x, double y) {
    auto platform = std::make_unique<TPlatform>();
    platform->Init(engine, kind, 0);
    platform->X = x;
    platform->Y = y;
    platform->Place();
    // Taken before the move, which leaves the local pointer empty; the platform itself stays at
    // its address.
    TPlatform& ref = *platform;
    Game().Actors().Platforms.push_back(std::move(platform));
    return ref;
}

void ActorWorld::Tick() {
    clock.AdvanceMicros(kFrameMicros);
    engine.Input().Sample();
}

void ActorWorld::Frame() {
    Tick();
    Hero().Update();
}

int ActorWorld::FinishAttack() {
    int frames = 0;
    // The limit ends the loop if the attack never does, so a result of 200 may mean it is still
    // running. Without an attack the result is 0.
    while (Hero().Attacking() && frames < 200) {
        Frame();
        ++frames;
    }
    return frames;
}

void ActorWorld::StandOn(std::size_t platformIndex) {
    const TPlatform& p = *Game().Actors().Platforms[platformIndex];
    Hero().PlatformIndex = static_cast<std::int32_t>(platformIndex);
    // Both Y values are centres: with a platform at 2, half heights of 0.5 and 1, he is placed at
    // 3.55, just clear of the surface. X is left alone.
    Hero().Y = p.Y + p.HalfHeight + Hero().HalfHeight + 0.05;
    Hero().Place();
}

int ActorWorld::FreePuffs() const {
    int free = 0;
    // A negative Life marks a free slot.
    for (const ParticleSlot& slot : game.Game->Actors().Hero->Puffs) free += slot.Life < 0 ? 1 : 0;
    return free;
}

}  // namespace gw::test
