// One frame of play and one level start, on null devices and a manual clock
// (so the level start's one-second wait costs nothing).
#include <benchmark/benchmark.h>

#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "tests/game/level_world.h"

namespace {

using gw::test::LevelWorld;

double Actors(gw::TGame& g) {
    return static_cast<double>(g.Actors().Monsters.size() + g.Actors().Platforms.size() +
                               g.Actors().Graves.size() + g.Actors().Bonuses.size());
}

// The same level again, built outside the timing.
void Rebuild(LevelWorld& world, int level) {
    gw::TGame& g = world.Game();
    g.LeaveLevel();
    g.SetLevel(level - 1);
    g.SetLives(3);
    g.SetHealth(5);
    g.StartLevel();
    world.game.SetGameState(gw::gsPlaying);
}

// The hero walks right through the level, so the world scrolls and the
// monsters near the screen act; the level is built again when it ends.
void UpdateFrame(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    LevelWorld world(11);
    world.StartGame(type, level);
    gw::TGame& g = world.Game();
    world.Hold(gw::kKeyRight);
    const double actors = Actors(g);
    for (auto _ : state) {
        world.clock.AdvanceMicros(gw::kFrameMicros);
        world.engine.i3ImpactRunBegin();
        g.Update();
        if (world.game.GameState != gw::gsPlaying || g.State().Phase != gw::LevelPhase::Playing) {
            state.PauseTiming();
            Rebuild(world, level);
            state.ResumeTiming();
        }
    }
    state.counters["actors"] = actors;
    state.counters["monsters"] = static_cast<double>(g.Actors().Monsters.size());
}
BENCHMARK(UpdateFrame)->Args({1, 1})->Args({3, 30})->Unit(benchmark::kMicrosecond);

void StartLevel(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    LevelWorld world(11);
    world.StartGame(type, level);
    gw::TGame& g = world.Game();
    double actors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.LeaveLevel();
        g.SetLevel(level - 1);
        state.ResumeTiming();
        g.StartLevel();
        actors = Actors(g);
    }
    state.counters["actors"] = actors;
}
BENCHMARK(StartLevel)->Args({1, 1})->Args({3, 30})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
