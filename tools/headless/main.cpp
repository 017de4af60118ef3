// gravewake-headless: the real start-up and frame loop with null devices, a
// manual clock at exactly 75 frames a second and a fixed seed, driven by an
// input script; writes a JSON state dump and PNG screenshots.
//
//   gravewake-headless --game-dir DIR [--frames N] [--script FILE] [--dump FILE]
//                      [--shot FRAME:FILE ...] [--seed N] [--expect-exit]
//                      [--autoplay SEED [--no-memory-check]] [--record-dir DIR]
//                      [--online] [--attempt TEXT] [--real-time]
//   gravewake-headless --game-dir DIR --verify FILE
//
// With --expect-exit the script must end the game itself (Exit, Yes) within
// the frames; the dump then shows the state it ended in. With --autoplay a
// seeded player plays through the levels (the soak) and the run fails when
// its checks do; see soak_run.h. With --record-dir every game played is
// written there as a run; --verify plays a run back and says in one line of
// JSON whether it is whole and what it scored (see run_files.h). With
// --online it asks the world server for attempts as the game does; with
// --attempt its first game starts from that attempt (a test's); with
// --real-time its frames keep pace with the real clock, as a player's game
// does, so that the server can prove its result.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/frame_loop.h"
#include "app/run_window_system.h"
#include "app/startup.h"
#include "engine/engine.h"
#include "engine/null/null_devices.h"
#include "engine/sdl/sdl_device_factory.h"
#include "platform/clock.h"
#include "platform/fake_window_system.h"
#include "platform/frame_rate.h"
#include "platform/game_paths.h"
#include "platform/log.h"
#include "platform/shell.h"
#include "scene/script_directives.h"
#include "scene/state_dump.h"
#include "tools/headless/input_script.h"
#include "tools/headless/run_files.h"
#include "tools/headless/soak_run.h"

namespace {

constexpr const char* kProgram = "gravewake-headless";

struct Options {
    std::string gameDir = ".";
    long frames = 300;
    std::string script, dump;
    std::map<long, std::string> shots;
    std::uint64_t seed = 1;
    bool expectExit = false;
    std::optional<std::uint64_t> autoplay;
    bool memoryCheck = true;
    std::string recordDir, verify;
    // As the game online: attempts from the world server, or a given one.
    bool online = false;
    std::string attempt;
    // Frames paced on the real clock, 75 a second, as a player's game.
    bool realTime = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--game-dir" && (v = next()))
            o.gameDir = v;
        else if (a == "--frames" && (v = next()))
            o.frames = std::atol(v);
        else if (a == "--script" && (v = next()))
            o.script = v;
        else if (a == "--dump" && (v = next()))
            o.dump = v;
        else if (a == "--seed" && (v = next()))
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--expect-exit")
            o.expectExit = true;
        else if (a == "--autoplay" && (v = next()))
            o.autoplay = std::strtoull(v, nullptr, 10);
        else if (a == "--no-memory-check")
            o.memoryCheck = false;
        else if (a == "--record-dir" && (v = next()))
            o.recordDir = v;
        else if (a == "--verify" && (v = next()))
            o.verify = v;
        else if (a == "--online")
            o.online = true;
        else if (a == "--attempt" && (v = next()))
            o.attempt = v;
        else if (a == "--real-time")
            o.realTime = true;
        else if (a == "--shot" && (v = next())) {
            const char* colon = std::strchr(v, ':');
            if (!colon) return false;
            o.shots[std::atol(v)] = colon + 1;
        } else {
            return false;
        }
    }
    return o.frames > 0;
}

// "message <name> [param]": what the desktop would send the game's window.
std::optional<gw::WindowMessage> ScriptMessage(const std::vector<std::string>& args) {
    static const std::map<std::string, gw::MessageKind> kinds = {
        {"close", gw::MessageKind::Close},
        {"activateapp", gw::MessageKind::ActivateApp},
        {"activate", gw::MessageKind::Activate},
        {"paint", gw::MessageKind::Paint},
        {"hotkey", gw::MessageKind::HotKey},
        {"padremoved", gw::MessageKind::PadRemoved},
        {"fullscreenkey", gw::MessageKind::FullScreenKey},
    };
    if (args.empty() || args.size() > 2) return std::nullopt;
    const auto kind = kinds.find(args[0]);
    if (kind == kinds.end()) return std::nullopt;
    return gw::WindowMessage{kind->second, args.size() == 2 ? std::atoi(args[1].c_str()) : 0};
}

bool SavePng(const gw::ImageRGBA& image, const std::string& file) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

int Fail(const std::string& message) {
    gw::LogLineAs(kProgram, "%s", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options))
        return Fail(
            "usage: --game-dir DIR [--frames N] [--script FILE] [--dump FILE] [--shot FRAME:FILE] [--seed N] "
            "[--expect-exit] [--autoplay SEED [--no-memory-check]] [--record-dir DIR] [--online] "
            "[--attempt TEXT] [--real-time] | --verify FILE");
    if (!options.verify.empty()) {
        SDL_Init(0);
        const int verified = gw::VerifyRunFile(options.gameDir, options.verify, stdout);
        SDL_Quit();
        return verified;
    }
    gw::InputScript script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) return Fail("cannot read " + options.script);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = gw::ParseInputScript(text.str(), error);
        if (!parsed) return Fail(options.script + ": " + error);
        script = std::move(*parsed);
    }

    gw::ManualClock clock;
    gw::GamePaths paths(options.gameDir);
    // Screenshots need pixels: then draw into memory with SDL's software
    // renderer; otherwise nothing is drawn at all.
    std::unique_ptr<gw::DeviceFactory> devices;
    if (!options.shots.empty())
        devices = std::make_unique<gw::SurfaceDeviceFactory>(clock);
    else
        devices = std::make_unique<gw::NullDeviceFactory>(clock);
    gw::Engine engine(clock, paths, *devices);
    gw::FakeWindowSystem desktop;
    // As in the real game, the messages that change play reach the run
    // through this.
    gw::RunWindowSystem windows(desktop);
    gw::RecordingShell shell;
    // Recording, the game reads the clock through the recorder.
    std::optional<gw::RunRecorder> recorder;
    if (!options.recordDir.empty()) recorder.emplace(clock);
    gw::Clock& gameClock = recorder ? static_cast<gw::Clock&>(*recorder) : clock;
    gw::GameContext game({gameClock, engine, paths, shell, windows});
    game.FixedSeed = options.seed;
    if (options.online)
        game.Attempts =
            std::make_unique<gw::AttemptService>(gw::MakeCurlHttpClient(), game.Addresses.ScoreServer);
    if (!options.attempt.empty() && !game.PendingAttempt.Set(options.attempt))
        return Fail("--attempt takes letters, digits, '.', '-' and '_', at most 96");
    std::optional<gw::RunFileWriter> runs;
    if (recorder) runs.emplace(game, *recorder, windows, options.recordDir);

    const auto writeDump = [&] {
        if (!options.dump.empty()) {
            std::ofstream out(options.dump);
            out << gw::DumpState(game) << "\n";
        } else {
            std::cout << gw::DumpState(game) << "\n";
        }
    };

    std::optional<gw::SoakRun> soak;
    if (options.autoplay) soak.emplace(*options.autoplay, options.frames);

    long frame = 0;
    const std::int64_t start = clock.Micros();
    const auto realStart = std::chrono::steady_clock::now();
    int status = 0;
    gw::FrameLoopHooks hooks;
    hooks.beforeRunPhase = [&] {
        // A submission under way is waited for in real time, so its outcome
        // always lands in the first frame after it was sent: runs repeat.
        if (game.GameState == gw::gsSending && game.Submission)
            while (game.Submission->Poll() == gw::ScoreSubmission::Outcome::Running)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++frame;
        // Exactly 75 frames a second, without drift: in real time, never
        // ahead of the real clock (a machine that falls behind plays the
        // same game, later).
        clock.SetMicros(start + gw::FrameStartMicros(frame));
        if (options.realTime)
            std::this_thread::sleep_until(realStart + std::chrono::microseconds(gw::FrameStartMicros(frame)));
        // The fixed seed stands for the clock's reading at start-up only: an
        // engine restart seeds from the clock, as in the real game, so a
        // recorded run reads the clock as its check does.
        game.FixedSeed.reset();
        // Hidden by the Keep Key, the game comes back when it is pressed again.
        desktop.onIdleWait = [](gw::FakeWindowSystem& w) {
            w.queue.push_back({gw::MessageKind::HotKey, gw::kKeepKeyHotKey});
        };
        auto range = script.events.equal_range(frame);
        // The pointer moves before the frame starts: the run keeps where the
        // frame found it.
        for (auto it = range.first; it != range.second; ++it) {
            const auto& e = it->second;
            if (e.command != "move") continue;
            auto arg = [&](std::size_t i) { return i < e.args.size() ? std::atof(e.args[i].c_str()) : 0.0; };
            const float x = static_cast<float>(arg(0)), y = static_cast<float>(arg(1));
            engine.Input().MouseMove(x, y);
            // In a window the game reads the desktop's pointer instead.
            int left = 0, top = 0, right = 0, bottom = 0;
            if (desktop.WindowRect(game.Loop.Window, left, top, right, bottom)) {
                desktop.cursorX = left + static_cast<int>(x * 800);
                desktop.cursorY = top + desktop.CaptionHeight() + static_cast<int>(y * 600);
            }
        }
        if (runs) runs->FrameStart();
        for (auto it = range.first; it != range.second; ++it) {
            const auto& e = it->second;
            auto arg = [&](std::size_t i) { return i < e.args.size() ? std::atof(e.args[i].c_str()) : 0.0; };
            gw::InputState& input = engine.Input();
            if (e.command == "move") continue;
            if (e.command == "down")
                input.KeyDown(static_cast<int>(arg(0)));
            else if (e.command == "up")
                input.KeyUp(static_cast<int>(arg(0)));
            else if (e.command == "press") {
                input.KeyDown(static_cast<int>(arg(0)));
                script.events.emplace(frame + 1, gw::ScriptEvent{"up", e.args});
            } else if (e.command == "click") {
                input.MouseButton(0, true);
                input.MouseButton(0, false);
            } else if (e.command == "message") {
                if (const std::optional<gw::WindowMessage> m = ScriptMessage(e.args)) {
                    desktop.queue.push_back(*m);
                } else {
                    gw::LogLineAs(kProgram, "frame %ld: no such message", frame);
                    status = 2;
                }
            } else if (!gw::RunScriptDirective(game, e.command, e.args)) {
                gw::LogLineAs(kProgram, "frame %ld: unknown directive \"%s\"", frame, e.command.c_str());
                status = 2;
            }
        }
        if (soak && !soak->BeforeFrame(frame, game)) {
            gw::LogLineAs(kProgram, "frame %ld: the game refused to start a level", frame);
            status = 2;
        }
    };
    hooks.afterRenderPhase = [&] {
        if (auto it = options.shots.find(frame); it != options.shots.end()) {
            gw::ImageRGBA image;
            if (!engine.ReadFrame(image) || !SavePng(image, it->second)) {
                gw::LogLineAs(kProgram, "cannot save the screenshot %s", it->second.c_str());
                status = 2;
            }
        }
        if (frame >= options.frames) {
            writeDump();
            engine.iExit();
        }
    };
    SDL_Init(0);
    int rc = gw::RunGame(game, hooks);
    SDL_Quit();
    if (runs) {
        runs->Leave();
        if (runs->Failed()) {
            gw::LogLineAs(kProgram, "a run could not be recorded or written");
            status = 2;
        }
    }
    if (soak && !soak->Report(options.memoryCheck)) status = 1;
    if (options.expectExit) {
        if (frame >= options.frames)
            return Fail("the game did not end within " + std::to_string(options.frames) + " frames");
        writeDump();
        gw::LogLineAs(kProgram, "the game ended at frame %ld", frame);
    } else if (frame < options.frames) {
        return Fail("the game ended at frame " + std::to_string(frame));
    }
    return rc != 0 ? rc : status;
}
