// Gravewake: the entry. It runs from its own folder, beside data/ and sound/.
#include "app/startup.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_device_factory.h"
#include "platform/clock.h"
#include "platform/game_paths.h"
#include "platform/sdl/sdl_window_system.h"
#include "platform/shell.h"

#include <SDL.h>

#include <filesystem>

namespace {

// The game's folder is where the binary lies, wherever it is started from.
std::filesystem::path GameFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(0) != 0) return 1;
    gw::SteadyClock clock;
    gw::GamePaths paths(GameFolder());
    gw::SdlDeviceFactory devices(clock);
    gw::Engine engine(clock, paths, devices);
    engine.SetFramePeriodMicros(1'000'000 / 75);
    gw::SdlWindowSystem windows(engine.Input());
    gw::XdgShell shell;
    gw::GameContext game({clock, engine, paths, shell, windows});
    int status = gw::RunGame(game);
    SDL_Quit();
    return status;
}
