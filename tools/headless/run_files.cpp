#include "tools/headless/run_files.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/run_session.h"
#include "app/run_window_system.h"
#include "app/startup.h"
#include "engine/engine.h"
#include "engine/null/null_devices.h"
#include "platform/clock.h"
#include "platform/fake_window_system.h"
#include "platform/frame_rate.h"
#include "platform/game_paths.h"
#include "platform/scratch_folder.h"
#include "platform/shell.h"
#include "runs/checker_answer.h"
#include "scene/game_context.h"
#include "storage/durable_file.h"

#ifndef GW_VERSION
#define GW_VERSION "unknown"
#endif

namespace gw {

namespace {

// Frames the game may take from its start to the main menu before a run
// begins; far more than it needs.
constexpr long kFramesToTheMenus = 3000;

int Answer(std::FILE* out, int status, std::string_view error, std::string_view message) {
    std::fputs(RefusedAnswer(error, message, {SimulationVersion(), GW_VERSION}).c_str(), out);
    return status;
}

// The first of the run's claims the game played did not make, or empty.
std::string ClaimDiffers(const RunReplay& replay, const RunTrailer& claim) {
    const auto differs = [](const char* what, long long played, long long claimed) {
        return "the game played to " + std::string(what) + " " + std::to_string(played) +
               ", the run claims " + std::to_string(claimed);
    };
    if (replay.Score() != claim.score) return differs("a score of", replay.Score(), claim.score);
    if (replay.LastLevel() != claim.lastLevel) return differs("level", replay.LastLevel(), claim.lastLevel);
    if (replay.Digest() != claim.digest) {
        char text[120];
        std::snprintf(
            text, sizeof text, "the game ended in another state: digest %016llx, the run claims %016llx",
            static_cast<unsigned long long>(replay.Digest()), static_cast<unsigned long long>(claim.digest));
        return text;
    }
    return {};
}

}  // namespace

int VerifyRunFile(const std::filesystem::path& gameDir, const std::filesystem::path& file, std::FILE* out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Answer(out, kRunUsage, "unreadable", "cannot open " + file.string());
    // One byte more than a run may have tells an oversized file.
    std::vector<std::uint8_t> bytes(kRunMaxBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return VerifyRun(gameDir, bytes, out);
}

int VerifyRun(const std::filesystem::path& gameDir, std::span<const std::uint8_t> bytes, std::FILE* out) {
    // First, so that a server's probe with an empty run learns that its
    // checker cannot reach the game's data.
    std::error_code ec;
    if (!std::filesystem::is_directory(gameDir / "data", ec))
        return Answer(out, kRunUsage, "no game", "no game data in " + gameDir.string());
    const RunReadResult read = ReadRun(bytes);
    if (read.error != RunError::None)
        return Answer(out, kRunUnreadable, RunErrorName(read.error), read.message);
    const RunFile& run = read.run;
    if (run.header.simulation != SimulationVersion()) {
        return Answer(out, kRunOtherVersion, "other version", OtherVersionText(run.header.simulation));
    }

    // The player's files of the replayed game go where nobody reads them.
    ScratchFolder scratch(std::getenv(kCheckFolderVariable));
    if (scratch.Path().empty() || !StartAsTheRunBegan(scratch.Path(), run))
        return Answer(out, kRunUsage, "no room", "cannot make a temporary folder");
    ManualClock clock;
    GamePaths paths(gameDir, {scratch.Path(), scratch.Path()});
    NullDeviceFactory devices(clock);
    Engine engine(clock, paths, devices);
    // The desktop as the run saw it: its pointer, and hidden waits over at once.
    FakeWindowSystem desktop;
    RunWindowSystem windows(desktop);
    RecordingShell shell;
    RunPlayer player(clock, run);
    // No fixed seed: an engine restart in the run seeds the generator from
    // the clock, and the player answers with the recorded reading.
    GameContext game({player, engine, paths, shell, windows});
    // Nothing a check draws or writes is kept: a display switch in the run
    // (an engine restart, the settings saved) then costs next to nothing.
    engine.BareObjectsAfterRestart(true);
    game.Files.WriteNothing();
    RunReplay replay(game, player, run);
    windows.Replay(&replay.Pointer());

    long frame = 0;
    const std::int64_t start = clock.Micros();
    const long limit = static_cast<long>(run.frames) + kFramesToTheMenus;
    FrameLoopHooks hooks;
    hooks.beforeRunPhase = [&] {
        ++frame;
        clock.SetMicros(start + FrameStartMicros(frame));
        if (!replay.FrameStart() || frame > limit) {
            engine.iExit();
            return;
        }
    };
    RunGame(game, hooks);

    if (!replay.Started()) return Answer(out, kRunMismatch, "no start", "the game never reached its menus");
    const RunTrailer& claim = run.trailer;
    std::string trouble = replay.Trouble();
    if (trouble.empty() && !replay.Whole()) trouble = "the run's end was not reached";
    if (trouble.empty()) trouble = ClaimDiffers(replay, claim);
    const PlayedRun played{run.header.simulation, run.header.type,       replay.LastLevel(),
                           replay.Score(),        player.FramesPlayed(), replay.Digest()};
    std::fputs(PlayedAnswer(played, trouble).c_str(), out);
    return trouble.empty() ? kRunVerified : kRunMismatch;
}

RunFileWriter::RunFileWriter(GameContext& game, RunRecorder& recorder, RunWindowSystem& windows,
                             std::filesystem::path dir)
    : recorder_(recorder), capture_(game, recorder), dir_(std::move(dir)) {
    windows.Record(&capture_);
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
}

void RunFileWriter::FrameStart() {
    capture_.FrameStart();
    WriteFinished();
}

void RunFileWriter::Leave() {
    capture_.Leave();
    WriteFinished();
}

void RunFileWriter::WriteFinished() {
    if (recorder_.Trouble()) failed_ = true;
    std::optional<FinishedRun> run = capture_.TakeFinished();
    if (!run) return;
    char name[32];
    std::snprintf(name, sizeof name, "run-%06d.gwrun", ++written_);
    const std::error_code written = ReplaceFile(dir_ / name, run->bytes);
    std::FILE* list = std::fopen((dir_ / "runs.jsonl").c_str(), "a");
    if (written || !list) {
        failed_ = true;
        if (list) std::fclose(list);
        return;
    }
    std::fprintf(list, "{\"file\":\"%s\",\"bytes\":%zu,\"end\":%d,", name, run->bytes.size(),
                 static_cast<int>(run->trailer.end));
    const PlayedRun played{SimulationVersion(), run->trailer.type, run->trailer.lastLevel,
                           run->trailer.score,  run->frames,       run->trailer.digest};
    std::fprintf(list, "%s", PlayedFields(played).c_str());
    std::fprintf(list, "}\n");
    std::fclose(list);
}

}  // namespace gw
