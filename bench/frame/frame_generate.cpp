// frame_generate: plays a level of the real game with the benchmark's fixed
// hand, picks the first frame from --from on with blood in the air, and
// writes that frame as a C++ function of bare SDL calls.
//
//   frame_generate --game-dir DIR --type T --level L --symbol NAME --out FILE
//                  [--seed N] [--from FRAME] [--particles N]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/frame/bare_codegen.h"
#include "bench/frame/level_play.h"

namespace {

// The name is derived from the level, and choice.frame stays 0 until main has found a frame; from
// and particles are the thresholds that search uses.
struct Options {
    std::string gameDir, symbol, out, name;
    gw::bench::FrameChoice choice;
    int from = 300, particles = 10;
};

// Reads options as name and value pairs. The program's own name makes argc odd when every option
// has a value: with argc 10 the loop stops after i = 7, the last name goes unread, and the final
// test refuses the line. Text that is no number becomes 0 without an error.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--game-dir")
            o.gameDir = v;
        else if (a == "--type")
            o.choice.type = std::atoi(v.c_str());
        else if (a == "--level")
            o.choice.level = std::atoi(v.c_str());
        else if (a == "--symbol")
            o.symbol = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--seed")
            o.choice.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--from")
            o.from = std::atoi(v.c_str());
        else if (a == "--particles")
            o.particles = std::atoi(v.c_str());
        else
            return false;
    }
    o.name = "level " + std::to_string(o.choice.level);
    return argc % 2 == 1 && !o.gameDir.empty() && !o.symbol.empty() && !o.out.empty();
}

// Returns 1 so that a caller can use it directly as the exit status.
int Fail(const std::string& message) {
    std::fprintf(stderr, "frame_generate: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o))
        return Fail(
            "usage: --game-dir DIR --type T --level L --symbol NAME --out FILE [--seed N] [--from F]");
    SDL_Init(0);
    int status = 0;
    {
        // Lives in an inner block so that its destructor closes the engine before SDL_Quit below.
        gw::bench::LevelPlay play(o.gameDir, o.choice.seed, gw::bench::SurfaceDevices);
        if (!play.Open()) return Fail("no software renderer");
        play.Start(o.choice.type, o.choice.level);
        // Which frame will qualify is not known beforehand, so all are recorded; each replaces the
        // last, and LastFrame() is the one the loop stopped on.
        play.Device().recording = true;
        for (;;) {
            play.Step();
            // Tested before the particle count, so a frame on which play has ended is not chosen.
            if (!play.Playing()) {
                status = Fail("the level stopped playing at frame " + std::to_string(play.Frame()));
                break;
            }
            if (play.Frame() >= o.from && play.LiveParticles() >= o.particles) break;
            // Bounds the search: with the default from of 300 it gives up at frame 3301, after
            // that frame too has had its chance above.
            if (play.Frame() > o.from + 3000) {
                status = Fail("no frame with " + std::to_string(o.particles) + " particles");
                break;
            }
        }
        if (status == 0) {
            o.choice.frame = play.Frame();
            // Carries just the frame's identity: the zeros are the fingerprint, quad count and
            // texture slots, the nulls the two functions. Its name points into o.name, which must
            // outlive it.
            const gw::bench::GeneratedFrame header{
                o.name.c_str(), o.choice.type, o.choice.level, o.choice.seed, o.choice.frame, 0, 0, 0,
                nullptr,        nullptr};
            std::ofstream out(o.out);
            out << gw::bench::GenerateBareSdl(play.Device().LastFrame(), header, o.symbol);
            // A stream that could not be opened stays failed, so this one test after the write
            // catches that as well.
            if (!out) status = Fail("cannot write " + o.out);
            std::printf("frame_generate: %s: frame %d, %zu draw calls, %d particles\n", o.name.c_str(),
                        o.choice.frame, play.Device().LastFrame().ops.size(), play.LiveParticles());
        }
    }
    SDL_Quit();
    return status;
}
