// The engine's frame against the bare-SDL floor: two frames of real play
// (difficulty type 3, levels 1 and 30) drawn by the engine on the software
// surface device, and by generated code making the same SDL calls with
// everything worked out beforehand, on a second surface of the same size in
// the same process. The pictures must agree before anything is timed.
//
// FrameRatio/<level> interleaves the two sides frame by frame and reports
// the ratio of their medians; FrameEngine and FrameBare time one side alone
// (for a profiler).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/frame/frame_case.h"

namespace {

using gw::bench::FrameCase;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// This thread's processor time: another build on the machine stretches the
// wall clock of a frame, much less the time the frame itself used.
double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Samples {
    std::vector<double> wall, cpu;
    void Reserve(std::size_t n) {
        wall.reserve(n);
        cpu.reserve(n);
    }
};

template <typename F>
void TimeOne(F&& draw, Samples& into) {
    const auto wall = Clock::now();
    const double cpu = ThreadCpuMillis();
    draw();
    into.cpu.push_back(ThreadCpuMillis() - cpu);
    into.wall.push_back(Millis(Clock::now() - wall));
}

// Each iteration draws the frame once on each side, the side that goes
// first alternating, so load from elsewhere falls on both alike. Medians,
// so a frame stretched by another process does not count.
void Interleaved(benchmark::State& state, FrameCase& frame) {
    Samples engine, bare;
    engine.Reserve(static_cast<std::size_t>(state.max_iterations));
    bare.Reserve(static_cast<std::size_t>(state.max_iterations));
    bool engineFirst = true;
    const auto drawEngine = [&] { frame.DrawEngine(); };
    const auto drawBare = [&] { frame.DrawBare(); };
    for (auto _ : state) {
        if (engineFirst) {
            TimeOne(drawEngine, engine);
            TimeOne(drawBare, bare);
        } else {
            TimeOne(drawBare, bare);
            TimeOne(drawEngine, engine);
        }
        engineFirst = !engineFirst;
    }
    const double engineWall = Median(engine.wall), bareWall = Median(bare.wall);
    const double engineCpu = Median(engine.cpu), bareCpu = Median(bare.cpu);
    state.counters["engine_ms"] = engineWall;
    state.counters["bare_ms"] = bareWall;
    state.counters["ratio"] = bareWall > 0 ? engineWall / bareWall : 0;
    state.counters["ratio_cpu"] = bareCpu > 0 ? engineCpu / bareCpu : 0;
    state.counters["quads"] = frame.QuadsDrawn();
}

void EngineOnly(benchmark::State& state, FrameCase& frame) {
    for (auto _ : state) frame.DrawEngine();
    state.counters["quads"] = frame.QuadsDrawn();
}

void BareOnly(benchmark::State& state, FrameCase& frame) {
    for (auto _ : state) frame.DrawBare();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* dir = std::getenv("GW_GAME_DIR");
    const std::filesystem::path gameDir = dir ? dir : GW_BENCH_GAME_DIR;
    SDL_Init(0);
    int status = 0;
    {
        std::vector<std::unique_ptr<FrameCase>> cases;
        for (const gw::bench::GeneratedFrame* g : {&gw::bench::kFrameLevel1, &gw::bench::kFrameLevel30}) {
            cases.push_back(std::make_unique<FrameCase>(gameDir, *g));
            const FrameCase& c = *cases.back();
            if (!c.Error().empty()) {
                std::fprintf(stderr, "frame_bench: %s\n", c.Error().c_str());
                status = 1;
                continue;
            }
            std::printf(
                "%s: frame %d of play, %d quads (%d in the list); pictures apart in %ld pixels, by %d at "
                "most\n",
                g->name, g->frame, cases.back()->QuadsDrawn(), g->quads, c.Diff().pixelsApart,
                c.Diff().maxChannel);
        }
        if (status == 0) {
            for (auto& c : cases) {
                std::string level = c->Generated().name;
                level.erase(std::remove(level.begin(), level.end(), ' '), level.end());
                FrameCase& frame = *c;
                benchmark::RegisterBenchmark(("FrameRatio/" + level).c_str(),
                                             [&frame](benchmark::State& s) { Interleaved(s, frame); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(300);
                benchmark::RegisterBenchmark(("FrameEngine/" + level).c_str(), [&frame](benchmark::State& s) {
                    EngineOnly(s, frame);
                })->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("FrameBare/" + level).c_str(), [&frame](benchmark::State& s) {
                    BareOnly(s, frame);
                })->Unit(benchmark::kMillisecond);
            }
            benchmark::RunSpecifiedBenchmarks();
        }
        benchmark::Shutdown();
    }
    SDL_Quit();
    return status;
}
