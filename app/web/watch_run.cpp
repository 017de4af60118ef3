#include "app/web/watch_run.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run_session.h"
#include "app/run_window_system.h"
#include "app/startup.h"
#include "engine/core/input_state.h"
#include "engine/engine.h"
#include "engine/web/web_device_factory.h"
#include "platform/frame_rate.h"
#include "platform/game_paths.h"
#include "platform/log.h"
#include "platform/web/browser_turns.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_shell.h"
#include "platform/web/web_window_system.h"
#include "runs/run_file.h"
#include "runs/run_player.h"
#include "scene/game_context.h"
#include "scene/run_capture.h"
#include "scene/tgame.h"

namespace gw {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kNoSeek = -1;
// While played fast to a frame, the page gets a turn (and its progress bar)
// every so many frames.
constexpr std::uint32_t kSeekFramesPerTurn = 100;

// A frame the page asks to go to, or kNoSeek.
int TakeSeek() {
    const int seek = gw_watch_seek();
    return seek < 0 ? kNoSeek : seek;
}

// Waits while the page says pause; then the page's speed is in `speed`.
// Returns the frame it asked for meanwhile, or kNoSeek.
int WaitWhilePaused(int& speed) {
    while ((speed = gw_watch_speed()) <= 0) {
        if (const int seek = TakeSeek(); seek != kNoSeek) return seek;
        GiveBrowserATurn(30);
    }
    return kNoSeek;
}

void Tell(const RunReplay& replay, const RunFile& run, const RunPlayer& player) {
    const std::string& trouble = replay.Trouble();
    char digest[20];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(replay.Digest()));
    std::string why = trouble;
    if (why.empty() && !replay.Whole()) why = "the run's end was not reached";
    if (why.empty() && (replay.Score() != run.trailer.score || replay.Digest() != run.trailer.digest))
        why = "the game ended in another state than the run claims";
    gw_watch_frame(static_cast<int>(player.FramesPlayed()), static_cast<int>(run.frames), replay.Score(), 0);
    gw_watch_end(why.empty() ? 1 : 0, replay.Score(), digest, why.c_str());
}

// One playing of the run from its start, shown from frame `from` on, to
// its end or until the page asks for a frame: that frame, or kNoSeek.
int PlayFrom(const RunFile& run, std::uint32_t from, int attempt) {
    // The replayed game's player's files, as the run began, apart from the
    // last playing's.
    const std::filesystem::path folder = "/watch/" + std::to_string(attempt);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !StartAsTheRunBegan(folder, run)) {
        gw_watch_end(0, 0, "", "the page has no room to play the run");
        return kNoSeek;
    }
    WebClock clock;
    GamePaths paths("/game", {folder, folder});
    WebDeviceFactory devices(clock, kCanvas);
    Engine engine(clock, paths, devices);
    // The page's keys and clicks are its controls', not the game's.
    InputState keys;
    WebWindowSystem desktop(keys, kCanvas);
    desktop.StayInThePage();
    RunWindowSystem windows(desktop);
    WebShell shell;
    RunPlayer player(clock, run);
    GameContext game({player, engine, paths, shell, windows});
    game.Files.WriteNothing();
    RunReplay replay(game, player, run);
    windows.Replay(&replay.Pointer());

    WebOutput& output = devices.Output();
    bool seeking = from > 0;
    int speed = 1;
    const auto pace = [&engine](int times) {
        engine.SetFramePeriodMicros(times > 0 ? kFrameMicros / times : 0);
    };
    output.draw = output.sound = !seeking;
    pace(seeking ? 0 : speed);

    int asked = kNoSeek;
    FrameLoopHooks hooks;
    hooks.beforeRunPhase = [&] {
        const std::uint32_t frame = player.FramesPlayed();
        if (seeking && frame >= from) {
            seeking = false;
            output.sound = true;
            pace(speed);
        }
        int seek = TakeSeek();
        if (seek == kNoSeek && !seeking) {
            const int before = speed;
            const bool paused = gw_watch_speed() <= 0;
            seek = WaitWhilePaused(speed);
            // Setting the period starts the engine's pacing afresh: only
            // when the speed changed or a pause ended.
            if (speed != before || paused) pace(speed);
        }
        if (seek != kNoSeek) {
            asked = seek;
            engine.iExit();
            return;
        }
        // Faster than the run's own speed the page shows every n-th frame:
        // the browser draws no faster.
        output.draw = !seeking && (speed <= 1 || frame % static_cast<std::uint32_t>(speed) == 0);
        if (seeking && frame % kSeekFramesPerTurn == 0) GiveBrowserATurn(0);
        const int score = game.Game ? game.Game->Score() : 0;
        gw_watch_frame(static_cast<int>(frame), static_cast<int>(run.frames), score, seeking ? 1 : 0);
        if (!replay.FrameStart()) engine.iExit();
    };
    RunGame(game, hooks);
    if (asked == kNoSeek) Tell(replay, run, player);
    std::filesystem::remove_all(folder, ec);
    return asked;
}

}  // namespace

int WatchRun(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(kRunMaxBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const RunReadResult read = ReadRun(bytes);
    if (read.error != RunError::None) {
        gw_watch_end(0, 0, "", ("this is no run the game can play: " + read.message).c_str());
        return 3;
    }
    if (read.run.header.simulation != SimulationVersion()) {
        gw_watch_end(
            0, 0, "",
            (OtherVersionText(read.run.header.simulation) + ": it plays in the release that recorded it")
                .c_str());
        return 4;
    }
    // Over or not, the page may ask to see it again from any frame.
    std::uint32_t from = 0;
    for (int attempt = 1;; ++attempt) {
        int seek = PlayFrom(read.run, from, attempt);
        while (seek == kNoSeek) {
            GiveBrowserATurn(50);
            seek = TakeSeek();
        }
        from = static_cast<std::uint32_t>(seek);
    }
}

}  // namespace gw
