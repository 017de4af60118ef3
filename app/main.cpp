// Gravewake: the entry. The game's data is found from the executable's place;
// the player's files live in the XDG folders.
#include <SDL.h>

#include <iostream>

#include "app/command_line.h"
#include "app/measure_hooks.h"
#include "app/startup.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_device_factory.h"
#include "platform/clock.h"
#include "platform/file_locations.h"
#include "platform/game_paths.h"
#include "platform/log.h"
#include "platform/sdl/sdl_window_system.h"
#include "platform/shell.h"

#ifndef GW_APP_ID
#define GW_APP_ID "gravewake"
#endif

int main(int argc, char** argv) {
    const gw::FileLocations where =
        gw::ResolveFileLocations(gw::ExecutablePath(), gw::ProcessEnvironment, gw::AccountHome());
    if (auto status =
            gw::AnswerCommandLine({argv, static_cast<std::size_t>(argc)}, where, std::cout, std::cerr))
        return *status;
    std::error_code ec;
    if (!std::filesystem::is_directory(where.gameData / "data", ec))
        gw::LogLine("no game data in %s (GRAVEWAKE_DATA_DIR names another folder)", where.gameData.c_str());

    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Gravewake");
    // On Wayland the desktop finds the game's entry and icon by this name.
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", GW_APP_ID, 0);
    if (SDL_Init(0) != 0) return 1;
    gw::SteadyClock clock;
    gw::GamePaths paths(where.gameData, where.user);
    gw::SdlDeviceFactory devices(clock);
    gw::Engine engine(clock, paths, devices);
    engine.SetFramePeriodMicros(1'000'000 / 75);
    gw::SdlWindowSystem windows(engine.Input());
    windows.SetWindowIcon(where.gameData / "data" / "icon.png");
    gw::XdgShell shell;
    gw::GameContext game({clock, engine, paths, shell, windows});
    int status = gw::RunGame(game, gw::MeasureHooksFromEnvironment(game));
    SDL_Quit();
    return status;
}
