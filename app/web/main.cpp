// Gravewake in a browser: the same frame loop as on the desktop, built with
// ASYNCIFY, so its waits hand the page back to the browser instead of
// blocking it. The game's files are packed at /game; the player's live in
// the browser's storage at /save. The watch page starts it with
// `--watch FILE` instead: a run played back, the player's files untouched.
#include <cstring>

#include "app/run_session.h"
#include "app/run_window_system.h"
#include "app/startup.h"
#include "app/web/watch_run.h"
#include "engine/engine.h"
#include "engine/web/web_device_factory.h"
#include "menus/game_state.h"
#include "online/attempt_service.h"
#include "online/web/fetch_http_client.h"
#include "platform/frame_rate.h"
#include "platform/game_paths.h"
#include "platform/log.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_shell.h"
#include "platform/web/web_window_system.h"
#include "runs/run_recorder.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kSaves = "/save";

// The world server the page names: its own site unless it says otherwise.
std::string PageScoreServer() {
    char server[512];
    const int length = gw_score_server(server, sizeof server);
    if (length <= 0 || length >= static_cast<int>(sizeof server) - 1) return {};
    std::string base(server, static_cast<std::size_t>(length));
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// The world server is reached by the page's fetch, moved on between frames.
struct PageNetwork {
    gw::FetchHttpClient* sending = nullptr;
    gw::FetchHttpClient* attempts = nullptr;
    void Pump() const {
        if (sending) sending->Pump();
        if (attempts) attempts->Pump();
    }
};

PageNetwork ReachTheWorldServer(gw::GameContext& game) {
    PageNetwork network;
    game.Addresses.ScoreServer = PageScoreServer();
    auto sending = std::make_unique<gw::FetchHttpClient>();
    network.sending = sending.get();
    game.Http = std::move(sending);
    // As on the desktop: attempts are asked for in the background unless the
    // player wants the network reached only to send a result.
    if (!gw_page_offline() && !game.Addresses.ScoreServer.empty()) {
        auto attempts = std::make_unique<gw::FetchHttpClient>();
        network.attempts = attempts.get();
        game.Attempts = std::make_unique<gw::AttemptService>(std::move(attempts), game.Addresses.ScoreServer);
    }
    return network;
}

gw::FrameLoopHooks PageHooks(gw::GameContext& game, PageNetwork network) {
    gw::FrameLoopHooks hooks;
    hooks.afterRenderPhase = [&game, network, frames = 0]() mutable {
        network.Pump();
        const int score = game.Game ? game.Game->Score() : 0;
        gw_tell_frame(++frames, gw::GameStateName(static_cast<std::uint8_t>(game.GameState)), score);
    };
    return hooks;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--watch") == 0) return gw::WatchRun(argv[2]);
    if (!gw_mount_saves(kSaves)) gw::LogLine("the browser keeps no files: nothing is saved after this visit");
    gw::WebClock clock;
    // The game reads its clock through the recorder: every game is a run.
    gw::RunRecorder recorder(clock);
    gw::GamePaths paths("/game", {kSaves, kSaves});
    gw::WebDeviceFactory devices(clock, kCanvas);
    gw::Engine engine(clock, paths, devices);
    engine.SetFramePeriodMicros(gw::kFrameMicros);
    gw::WebWindowSystem desktop(engine.Input(), kCanvas);
    gw::RunWindowSystem windows(desktop);
    gw::WebShell shell;
    gw::GameContext game({recorder, engine, paths, shell, windows});
    const PageNetwork network = ReachTheWorldServer(game);
    gw::KeptRuns runs(game, recorder, windows);
    gw_tell_page("started", 0);
    const int status = gw::RunGame(game, runs.Wrap(PageHooks(game, network)));
    gw_tell_page("ended", status);
    return status;
}
