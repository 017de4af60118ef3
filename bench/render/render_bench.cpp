// Cost of one frame on SDL's software renderer: 300 quads of 64 x 64 with
// alpha, as a busy level draws them, against the same frame with every quad
// scaled (the path the game avoids by drawing pictures at their own size).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_device_factory.h"
#include "platform/clock.h"
#include "platform/game_paths.h"
#include "tests/support/test_files.h"

namespace {

void Frame(benchmark::State& state, float pixels) {
    SDL_Init(0);
    gw::test::TempGameDir dir;
    dir.WriteQuadMesh();
    gw::ManualClock clock;
    gw::GamePaths paths(dir.path());
    gw::SurfaceDeviceFactory devices(clock);
    gw::Engine engine(clock, paths, devices);
    engine.i3ImpactOpen(1, 0);
    gw::test::Bytes png = gw::test::MakePng(64, 64, 0x80C0FF80u);
    for (int i = 0; i < 300; ++i) {
        std::int32_t t =
            engine.iTextureCreateFromMemory(png.data(), static_cast<int>(png.size()), 1000 + i % 40);
        std::int32_t m = engine.iMeshCreate("data/sprite.x");
        engine.iMeshTextureSet(m, t);
        engine.iMeshScaleSet(m, pixels * 20 / 256, pixels * 20 / 256, 1);
        gw::TVector3 at{-45.0f + (i % 20) * 4.5f, -30.0f + (i / 20) * 4.0f, 1};
        engine.iMeshLocationSet(m, &at);
        engine.iMeshAlphaSet(m, 0.5f + (i % 2) * 0.5f);
        engine.iMeshShow(m);
    }
    gw::TVector3 direction{1, -1, 1};
    gw::TColour light{0.8f, 0.8f, 0.8f, 0.3f};
    engine.iLightDirectionalSet(&direction, &light);
    for (auto _ : state) engine.iRender();
    state.counters["quads"] = engine.GetStats().quadsDrawn;
    engine.i3ImpactClose();
    SDL_Quit();
}

void BM_SoftwareFrame300QuadsUnscaled(benchmark::State& state) {
    Frame(state, 64);
}
void BM_SoftwareFrame300QuadsScaled(benchmark::State& state) {
    Frame(state, 96);
}

BENCHMARK(BM_SoftwareFrame300QuadsUnscaled)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SoftwareFrame300QuadsScaled)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
