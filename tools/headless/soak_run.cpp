/*
 * Drives a long automatic play session and judges it at the end. Before each frame the game's
 * state is first counted, then memory is sampled when due, and only then does the autoplay player
 * see a small view of the game and answer with key presses or a request to start a game. The
 * counters and samples gathered this way stay in the object until the report, which logs them and
 * fails the run for too long a time out of play or, if asked, for memory growth.
 */
#include "tools/headless/soak_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "menus/menus.h"
#include "online/curl_library.h"
#include "platform/log.h"
#include "scene/game_context.h"
#include "scene/game_flow.h"
#include "scene/tgame.h"

namespace gw {

namespace {

constexpr long kSampleEvery = 1000;
// "The first" RSS is the first sample 40 s into play, when a level has made all it makes.
constexpr long kWarmFrames = 3000;
// The growth may equal this limit: from a first sample of 50000 kB, 52048 kB still passes and
// 52049 kB fails.
constexpr long kGrowthLimitKb = 2048;
// Longer than any way back through the menus the player takes (20 s).
constexpr long kAwayLimit = 1500;
// The summary's lines go out under this name.
constexpr const char* kSoak = "soak";

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in kB, or -1; read
// without touching the heap.
long StatusKilobytes(const char* field) {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // The buffer is on the stack, so that taking a sample does not itself add to the heap being
    // measured.
    char text[8192];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return -1;
    text[n] = '\0';
    const char* line = std::strstr(text, field);
    // strtol skips the blanks after the field name and stops at the unit, so "VmRSS:   1234 kB"
    // gives 1234.
    return line ? std::strtol(line + std::strlen(field), nullptr, 10) : -1;
}

// Pausing and passing to the next level count as play, so neither adds to the time away.
bool InPlay(std::uint8_t state) {
    return state == gsPlaying || state == gsPaused || state == gsNextLevel;
}

}  // namespace

SoakRun::SoakRun(std::uint64_t seed, long frames) : player_(seed), frames_(frames) {
    // The game opens libcurl when it first sends a result: a one-time load of
    // about 10 MB of libraries and TLS, made here so that it is not counted as growth.
    Curl();
    // Room for all samples up front keeps the vector from growing during the run, which would show
    // in the memory it records. 5000 frames reserve 6 places, enough for frames 0 to 5000.
    samples_.reserve(static_cast<std::size_t>(frames / kSampleEvery + 1));
}

bool SoakRun::BeforeFrame(long frame, GameContext& game) {
    Count(frame, game);
    if (frame % kSampleEvery == 0) samples_.push_back({frame, StatusKilobytes("VmRSS:")});

    AutoplayView view;
    view.state = game.GameState;
    // Without menus the view keeps its default dialog answer and focus.
    if (game.Menus) {
        view.dialogYes = game.Menus->ExitMenu.Answer == TExitMenu::kYes;
        view.entryFocus = game.Menus->RecordInputMenu.Focus;
    }
    bool ok = true;
    InputState& input = game.engine.Input();
    for (const AutoplayAction& a : player_.Step(view)) {
        switch (a.kind) {
            case AutoplayAction::KeyDown:
                input.KeyDown(a.key);
                break;
            case AutoplayAction::KeyUp:
                input.KeyUp(a.key);
                break;
            case AutoplayAction::Start:
                // A start the player could not ask for fails the run.
                if (a.type < 1 || a.type > Autoplay::kTypes || a.level < 1)
                    ok = false;
                else
                    BeginGame(game, static_cast<std::uint8_t>(a.type), a.level);
                break;
        }
    }
    return ok;
}

void SoakRun::Count(long frame, const GameContext& game) {
    const std::uint8_t state = game.GameState;
    // Only a change of state counts as an entry, so lastState_ must keep the previous frame's
    // state until the tests below are done.
    if (state != lastState_) ++entered_[state];
    if (state == gsPlaying && game.Game) {
        if (!firstPlayFrame_) firstPlayFrame_ = frame;
        const int type = game.Data.DifficultyType, level = game.Game->Level();
        // A new level, or the same one again after a lost life.
        if ((lastState_ != gsPlaying && lastState_ != gsPaused) || type != lastType_ || level != lastLevel_)
            ++levelsEntered_;
        lastType_ = type;
        lastLevel_ = level;
        if (level > Autoplay::kLevels)
            ++beyondLastLevel_;
        else if (type >= 1 && type <= Autoplay::kTypes && level >= 1)
            ++playedFrames_[static_cast<std::size_t>((type - 1) * Autoplay::kLevels + level - 1)];
    }
    lastState_ = state;
    if (InPlay(state)) {
        awaySince_ = 0;
    } else {
        if (!awaySince_) awaySince_ = frame;
        // Both ends count: away since frame 100, frame 100 gives 1 and frame 1600 gives 1501, the
        // first length over the limit.
        longestAway_ = std::max(longestAway_, frame - awaySince_ + 1);
    }
}

bool SoakRun::Report(bool checkMemory) const {
    bool ok = true;
    // Frames past the last level have no slot in playedFrames_, so the total starts from them.
    long played = 0, playFrames = beyondLastLevel_;
    std::array<int, Autoplay::kTypes> perType{};
    for (std::size_t i = 0; i < playedFrames_.size(); ++i) {
        if (!playedFrames_[i]) continue;
        ++played;
        ++perType[i / Autoplay::kLevels];
        playFrames += playedFrames_[i];
    }
    LogLineAs(kSoak,
              "%ld frames, %ld in play; %ld levels entered, %ld of them asked for, %ld finished by playing",
              frames_, playFrames, levelsEntered_, player_.StartsRequested(), entered_[gsNextLevel]);
    LogLineAs(kSoak,
              "screens opened: pause %ld, exit to menu %ld, name entry %ld, send result %ld, "
              "sending %ld, records %ld, main menu %ld, start menu %ld",
              entered_[gsPaused], entered_[gsConfirmExitToMenu], entered_[gsNameEntryName],
              entered_[gsConfirmSendResult], entered_[gsSending], entered_[gsRecords], entered_[gsMainMenu],
              entered_[gsStartGameMenu]);
    LogLineAs(kSoak,
              "played %ld of %d difficulty/level pairs (by difficulty %d %d %d), %ld frames past level %d",
              played, Autoplay::kTypes * Autoplay::kLevels, perType[0], perType[1], perType[2],
              beyondLastLevel_, Autoplay::kLevels);
    LogLineAs(kSoak, "longest time out of play %ld frames (limit %ld)", longestAway_, kAwayLimit);
    if (longestAway_ > kAwayLimit) {
        LogLineAs(kSoak, "FAILED: the game kept the player out of play too long");
        ok = false;
    }

    // The baseline needs a successful reading taken after the warm-up: if play began at frame 700,
    // samples count from frame 3700, so the one at 4000 is the first to serve.
    const auto first = std::find_if(samples_.begin(), samples_.end(), [&](const Sample& s) {
        return firstPlayFrame_ && s.frame >= firstPlayFrame_ + kWarmFrames && s.kilobytes > 0;
    });
    if (first == samples_.end()) {
        LogLineAs(kSoak, "too short for a memory check");
        // Returns ok rather than true, so that a failure found above still stands.
        return ok;
    }
    long last = 0, highest = 0, lateHighest = 0;
    for (const Sample& s : samples_) {
        highest = std::max(highest, s.kilobytes);
        // Only the last tenth is held against the baseline, so a passing peak earlier is reported
        // but does not fail the run. Of 100000 frames, those samples begin at 91000.
        if (s.frame > frames_ - frames_ / 10) lateHighest = std::max(lateHighest, s.kilobytes);
        last = s.kilobytes;
    }
    LogLineAs(kSoak,
              "resident memory first %ld kB (frame %ld), last %ld kB, max %ld kB (peak since "
              "start-up %ld kB); last 10%% at most %+ld kB from the first (limit %ld kB%s)",
              first->kilobytes, first->frame, last, highest, StatusKilobytes("VmHWM:"),
              lateHighest - first->kilobytes, kGrowthLimitKb, checkMemory ? "" : ", not checked");
    if (checkMemory && lateHighest - first->kilobytes > kGrowthLimitKb) {
        LogLineAs(kSoak, "FAILED: resident memory grew");
        ok = false;
    }
    return ok;
}

}  // namespace gw
