/*
 * Restores the saved state when the data files yield one, works out the window from screen and
 * settings, then runs the frame loop; whether a window opened decides the exit status.
 */
#include "app/startup.h"

#include <filesystem>

#include "platform/log.h"

namespace gw {

int RunGame(GameContext& game, const FrameLoopHooks& hooks) {
    if (auto saved = game.Files.LoadDataFiles()) {
        game.SetGameState(static_cast<TGameState>(saved->SavedGameState));
        game.MenuMode = saved->SavedMenuMode;
    }
    TWindowParams params =
        MakeWindowParams(game.windows.PrimaryScreen(), game.windows.CaptionHeight(), game.Data.Settings);
    FrameLoop loop(game, params, hooks);
    const bool hadWindow = loop.Run();
    if (!hadWindow) LogLine("cannot open a window (is a display available?)");
    // The publisher's file; a missing one is not reported.
    std::filesystem::path playUrl = game.paths.Root() / "play.url";
    // With an error code passed, a failed lookup counts as missing instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(playUrl, ec)) game.shell.Open(playUrl.string());
    return hadWindow ? 0 : 1;
}

}  // namespace gw
