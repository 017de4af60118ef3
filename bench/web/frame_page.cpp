// The frame benchmark's held frames of play drawn by the engine's WebGL
// device in a page: the same game, seed, hand and frame as the native
// bench, so the same draw list (its fingerprint is printed to be compared
// with the native one). Each timed frame is the engine's render and a read
// of one pixel, which waits for the GPU to finish it; the browser gets a
// turn between frames, outside the time.
//   frame_bench.html?level=L&frame=F&count=N   (type 3, both as the native bench)
// Prints one JSON line per level to the console.
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/frame/draw_list.h"
#include "bench/frame/level_play.h"
#include "engine/web/web_device_factory.h"
#include "platform/web/browser_turns.h"

namespace {

std::unique_ptr<gw::DeviceFactory> PageDevices(gw::Clock& clock) {
    return std::make_unique<gw::WebDeviceFactory>(clock, "#canvas");
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

int Fail(const char* what) {
    std::printf("{\"error\":\"%s\"}\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: frame_bench LEVEL FRAME COUNT");
    gw::bench::FrameChoice choice;
    choice.level = std::atoi(argv[1]);
    choice.frame = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    gw::bench::LevelPlay play("/game", choice.seed, PageDevices);
    if (!play.Open()) return Fail("no WebGL");
    if (!gw::bench::PlayTo(play, choice)) return Fail("the level stopped playing before the frame");
    play.Device().recording = true;
    play.engine().iRender();
    play.Device().recording = false;
    const std::uint64_t fingerprint = gw::bench::Fingerprint(play.Device().LastFrame());
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(count));
    std::uint8_t pixel[4];
    for (int i = 0; i < count; ++i) {
        gw::GiveBrowserATurn(0);
        const double start = emscripten_get_now();
        play.engine().iRender();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        millis.push_back(emscripten_get_now() - start);
    }
    // The floor of this way of timing: the read alone, with nothing drawn.
    std::vector<double> readOnly;
    readOnly.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        gw::GiveBrowserATurn(0);
        const double start = emscripten_get_now();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        readOnly.push_back(emscripten_get_now() - start);
    }
    std::printf("{\"level\":%d,\"frame\":%d,\"fingerprint\":\"%" PRIu64
                "\",\"quads\":%d,\"frames\":%d,\"median_ms\":%.4f,\"least_ms\":%.4f,\"read_only_ms\":%.4f}\n",
                choice.level, choice.frame, fingerprint, play.engine().GetStats().quadsDrawn, count,
                Median(millis), *std::min_element(millis.begin(), millis.end()), Median(readOnly));
    return 0;
}
