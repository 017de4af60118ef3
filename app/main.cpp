// Gravewake: the entry. The game's data is found from the executable's place;
// the player's files live in the XDG folders.
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/measure_hooks.h"
#include "app/run_session.h"
#include "app/run_window_system.h"
#include "app/startup.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_device_factory.h"
#include "platform/clock.h"
#include "platform/file_locations.h"
#include "platform/frame_rate.h"
#include "platform/game_paths.h"
#include "platform/log.h"
#include "platform/scratch_folder.h"
#include "platform/sdl/sdl_window_system.h"
#include "platform/shell.h"

#ifndef GW_APP_ID
#define GW_APP_ID "gravewake"
#endif

namespace {

// gravewake --replay FILE: the run in a window, in a game whose player's
// files are its own and thrown away.
int Replay(const gw::FileLocations& where, const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(gw::kRunMaxBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(in ? bytes.size() : static_cast<std::size_t>(in.gcount()));
    if (bytes.empty()) {
        gw::LogLine("cannot read the run %s", file);
        return 2;
    }
    const gw::RunReadResult read = gw::ReadRun(bytes);
    if (read.error != gw::RunError::None) {
        gw::LogLine("%s: %s", file, read.message.c_str());
        return 3;
    }
    if (read.run.header.simulation != gw::SimulationVersion()) {
        gw::LogLine("%s: %s: it plays in the version that recorded it", file,
                    gw::OtherVersionText(read.run.header.simulation).c_str());
        return 4;
    }
    gw::ScratchFolder scratch;
    if (scratch.Path().empty() || !gw::StartAsTheRunBegan(scratch.Path(), read.run)) {
        gw::LogLine("cannot make a temporary folder for the replay");
        return 2;
    }
    gw::SteadyClock clock;
    gw::GamePaths paths(where.gameData, {scratch.Path(), scratch.Path()});
    gw::SdlDeviceFactory devices(clock);
    gw::Engine engine(clock, paths, devices);
    engine.SetFramePeriodMicros(gw::kFrameMicros);
    gw::InputState keys;
    gw::SdlWindowSystem desktop(keys);
    desktop.SetWindowIcon(where.gameData / "data" / "icon.png");
    gw::RunWindowSystem windows(desktop);
    gw::XdgShell shell;
    gw::RunPlayer player(clock, read.run);
    // No fixed seed: an engine restart in the run seeds the generator from
    // the clock, and the player answers with the recorded reading.
    gw::GameContext game({player, engine, paths, shell, windows});
    gw::RunReplay replay(game, player, read.run);
    windows.Replay(&replay.Pointer());
    const int status = gw::RunGame(game, gw::ReplayHooks(game, replay, {keys, windows}));
    if (!replay.Trouble().empty()) gw::LogLine("%s: %s", file, replay.Trouble().c_str());
    return status != 0 ? status : (replay.Whole() ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    const gw::FileLocations where =
        gw::ResolveFileLocations(gw::ExecutablePath(), gw::ProcessEnvironment, gw::AccountHome());
    if (auto status =
            gw::AnswerCommandLine({argv, static_cast<std::size_t>(argc)}, where, std::cout, std::cerr))
        return *status;
    const char* replayFile = argc == 3 ? argv[2] : nullptr;
    std::error_code ec;
    if (!std::filesystem::is_directory(where.gameData / "data", ec))
        gw::LogLine("no game data in %s (GRAVEWAKE_DATA_DIR names another folder)", where.gameData.c_str());

    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Gravewake");
    // On Wayland the desktop finds the game's entry and icon by this name.
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", GW_APP_ID, 0);
    if (SDL_Init(0) != 0) return 1;
    if (replayFile) {
        const int replayed = Replay(where, replayFile);
        SDL_Quit();
        return replayed;
    }
    gw::SteadyClock clock;
    // The game reads its clock through the recorder: every game is a run.
    gw::RunRecorder recorder(clock);
    gw::GamePaths paths(where.gameData, where.user);
    gw::SdlDeviceFactory devices(clock);
    gw::Engine engine(clock, paths, devices);
    engine.SetFramePeriodMicros(gw::kFrameMicros);
    gw::SdlWindowSystem desktop(engine.Input());
    desktop.SetWindowIcon(where.gameData / "data" / "icon.png");
    gw::RunWindowSystem windows(desktop);
    gw::XdgShell shell;
    gw::GameContext game({recorder, engine, paths, shell, windows});
    // Attempts are asked for in the background; GRAVEWAKE_OFFLINE=1 keeps
    // the game from reaching the network unless the player sends a result.
    const char* offline = std::getenv("GRAVEWAKE_OFFLINE");
    if (!(offline && *offline && std::string_view(offline) != "0") && !game.Addresses.ScoreServer.empty())
        game.Attempts =
            std::make_unique<gw::AttemptService>(gw::MakeCurlHttpClient(), game.Addresses.ScoreServer);
    const char* keepRuns = std::getenv("GRAVEWAKE_KEEP_RUNS");
    gw::KeptRuns runs(game, recorder, windows, keepRuns ? keepRuns : "");
    int status = gw::RunGame(game, runs.Wrap(gw::MeasureHooksFromEnvironment(game)));
    SDL_Quit();
    return status;
}
