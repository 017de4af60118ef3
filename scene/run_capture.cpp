/*
 * Records a played game as a run and plays such a run back. RunCapture looks at the context at the
 * start of a frame, begins the record when a game appears and closes it with a trailer when the
 * game ends or is left. RunReplay feeds the recorded input and messages back and compares state
 * checks at fixed intervals. Both sides use GameDigest and StateCheck, so whatever these read has
 * to come out the same in each.
 */
#include "scene/run_capture.h"

#include <algorithm>
#include <utility>

#include "actors/hero.h"
#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/script_directives.h"
#include "scene/state_check.h"
#include "scene/tgame.h"
#include "storage/settings.h"

namespace gw {

namespace {

// Folds v in byte by byte in the FNV-1a manner, xor and then multiply. Shifting out the lowest
// byte first gives the same result on either byte order.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// Decides which messages RunCapture records. A new kind that steers play has to be added here, or
// a replay will not receive it.
bool MessageChangesPlay(MessageKind kind) {
    switch (kind) {
        case MessageKind::ActivateApp:
        case MessageKind::PadRemoved:
        case MessageKind::FullScreenKey:
        case MessageKind::HotKey:
        case MessageKind::Close:
            return true;
        default:
            return false;
    }
}

// gsNextLevel counts as well, so that passing from one level to the next does not end the run.
bool InGame(std::uint8_t state) {
    return IsLevelState(state) || state == gsNextLevel;
}

std::uint64_t GameDigest(const GameContext& game) {
    std::uint64_t h = 14695981039346656037ull;
    h = Mix(h, game.Random.State());
    if (game.Game) {
        const TGame& g = *game.Game;
        // Going through 32 unsigned bits keeps a negative value from being sign-extended: -1
        // enters as 0xFFFFFFFF.
        h = Mix(h, static_cast<std::uint32_t>(g.Score()));
        h = Mix(h, static_cast<std::uint32_t>(g.Level()));
        h = Mix(h, static_cast<std::uint32_t>(g.Lives()));
        h = Mix(h, static_cast<std::uint32_t>(g.Health()));
        if (g.Actors().Hero) {
            // Where the hero stands, to the thousandth of a unit.
            h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(g.Actors().Hero->X * 1000)));
            h = Mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(g.Actors().Hero->Y * 1000)));
        }
        h = Mix(h, g.Actors().Monsters.size());
    }
    return h;
}

// Reads the same window values that the pointer code works from. In known, 1 stands for a cursor
// read and 2 for a window rectangle read, so 3 means both succeeded. Full screen takes its pointer
// from the engine, so the state stays at its defaults.
PointerState SamplePointer(GameContext& game) {
    PointerState p;
    if (game.Data.Settings.Windowed == 0) return p;
    WindowSystem& ws = game.windows;
    int x = 0, y = 0, l = 0, t = 0, r = 0, b = 0;
    if (ws.CursorPosition(x, y)) {
        p.cursorX = x;
        p.cursorY = y;
        p.known |= 1;
    }
    if (ws.WindowRect(game.Loop.Window, l, t, r, b)) {
        p.left = l;
        p.top = t;
        p.right = r;
        p.bottom = b;
        p.known |= 2;
    }
    p.caption = ws.CaptionHeight();
    return p;
}

// The engine is given the recorder's address, so the recorder must outlive this object, whose
// destructor unhooks it.
RunCapture::RunCapture(GameContext& game, RunRecorder& recorder) : game_(game), recorder_(recorder) {
    game.engine.Input().SetSampleObserver(&recorder);
}

RunCapture::~RunCapture() {
    game_.engine.Input().SetSampleObserver(nullptr);
}

// Taken at every frame start, because a run is noticed one frame late and then needs the values
// from before it began.
RunCapture::StartState RunCapture::Take() const {
    StartState s;
    RunHeader& h = s.header;
    h.generator = game_.Random.State();
    h.settings = ToBytes(game_.Data.Settings);
    h.type = game_.Data.DifficultyType;
    h.lastCounter = game_.LastCounter;
    h.lastTick = game_.LastTick;
    if (game_.Game) {
        s.score = game_.Game->Score();
        s.level = game_.Game->Level();
        s.gameOver = game_.Game->State().Phase == LevelPhase::GameOver;
    }
    s.digest = GameDigest(game_);
    return s;
}

void RunCapture::FrameStart() {
    const StartState now = Take();
    recorder_.FrameStart(SamplePointer(game_));
    if (recorder_.CheckDue()) recorder_.Check(StateCheck(game_));
    const bool inGame = InGame(game_.GameState) && game_.Game;
    if (recorder_.Recording()) {
        // The end is judged from the previous frame's state, as the game object may be gone by now
        // and its score with it.
        if (!inGame)
            Finish(lastFrame_.gameOver ? RunEnd::Over : RunEnd::Quit, lastFrame_);
        else
            lastLevel_ = std::max(lastLevel_, now.level);
    } else if (inGame && !wasInGame_) {
        // The game began in the frame just closed: the run starts from what
        // the context held when that frame began.
        RunHeader h = lastFrame_.header;
        h.type = game_.Data.DifficultyType;
        // In gsNextLevel the counter has not been raised yet: a fresh game at 0 is recorded as
        // level 1.
        h.level = game_.GameState == gsNextLevel ? now.level + 1 : now.level;
        // The game began from its attempt's seed, whatever the generator
        // held before.
        h.attempt = game_.GameAttempt;
        // An attempt that yields no seed leaves the generator state of the previous frame in the
        // header.
        if (const std::optional<std::uint64_t> seed = protocol::AttemptSeed(h.attempt.View()))
            h.generator = *seed;
        if (game_.StartedByHook) h.flags |= kRunNotForWorld;
        recorder_.BeginWithLastFrame(h);
        lastLevel_ = h.level;
        attempt_ = h.attempt;
        if (game_.Attempts && attempt_.size > 0) game_.Attempts->Started(std::string(attempt_.View()));
    }
    // A run begins only on the way into a game, so a recording closed in the middle of one is not
    // begun again there.
    wasInGame_ = inGame;
    lastFrame_ = now;
}

void RunCapture::Message(const WindowMessage& m) {
    // A focus lost while the engine is closed (the game waits hidden, or is
    // between a close and its reopening) changes nothing; replayed with the
    // next frame, when the engine is open again, it would hide the game anew.
    const Engine& e = game_.engine;
    if (m.kind == MessageKind::ActivateApp && (e.i3ImpactIsInitializing() || !e.i3ImpactIsRendering()))
        return;
    if (MessageChangesPlay(m.kind)) recorder_.Message(static_cast<std::uint8_t>(m.kind), m.param);
}

// Closes the current frame as FrameStart does, then ends the run from the present state, not the
// previous frame's.
void RunCapture::Leave() {
    if (!recorder_.Recording()) return;
    const StartState now = Take();
    recorder_.FrameStart(SamplePointer(game_));
    if (recorder_.CheckDue()) recorder_.Check(StateCheck(game_));
    Finish(RunEnd::Left, now);
}

void RunCapture::Finish(RunEnd end, const StartState& at) {
    if (game_.Attempts && attempt_.size > 0) game_.Attempts->Ended(std::string(attempt_.View()));
    attempt_ = {};
    RunTrailer t;
    t.end = end;
    t.type = at.header.type;
    t.lastLevel = std::max(lastLevel_, at.level);
    t.score = at.score;
    t.digest = at.digest;
    const std::uint32_t frames = recorder_.Frames();
    if (auto bytes = recorder_.End(t)) {
        // Copied before the move below takes the bytes away; a run that was merely left does not
        // replace LastRun.
        if (end != RunEnd::Left) game_.LastRun.assign(bytes->begin(), bytes->end());
        finished_ = FinishedRun{std::move(*bytes), t, frames};
    }
}

// Hands the run over once; further calls return nothing until another run finishes.
std::optional<FinishedRun> RunCapture::TakeFinished() {
    return std::exchange(finished_, std::nullopt);
}

RunReplay::RunReplay(GameContext& game, RunPlayer& player, const RunFile& run)
    : game_(game), player_(player), run_(run) {}

void RunReplay::Stop(const std::string& trouble) {
    over_ = true;
    whole_ = false;
    // The first trouble reported is the one kept.
    if (trouble_.empty()) trouble_ = trouble;
}

void RunReplay::Begin() {
    // A fresh game from the run's inputs; the game makes the rest itself,
    // as the recording's did.
    const RunHeader& h = run_.header;
    // The settings, seed, attempt and clock values must be in place before the start directive
    // runs, since the game starts from them.
    game_.Data.Settings = SettingsFromBytes(h.settings);
    game_.Random.Seed(h.generator);
    game_.PendingAttempt = h.attempt;
    game_.LastCounter = h.lastCounter;
    game_.LastTick = h.lastTick;
    game_.CounterPeriod = 1.0 / static_cast<double>(h.counterFrequency);
    RunScriptDirective(game_, "start", {std::to_string(h.type), std::to_string(h.level)});
    lastLevel_ = h.level;
    started_ = true;
}

bool RunReplay::Checked() {
    const std::uint32_t played = player_.FramesPlayed();
    if (played == 0 || played % kRunCheckFrames != 0) return true;
    // After twice kRunCheckFrames frames the index is 1, the second check.
    const std::size_t i = played / kRunCheckFrames - 1;
    if (i >= CheckCount(run_)) return true;
    const std::string differ = CheckDifference(CheckAt(run_, i), StateCheck(game_));
    if (differ.empty()) return true;
    over_ = true;
    Stop("frame " + std::to_string(played) + ": the game parted from the run after frame " +
         std::to_string(played - kRunCheckFrames) + ": its " + differ + " differ from the recording's");
    return false;
}

// Judges what the previous frame led to, then loads the next frame's input. It returns true
// without playing anything while it waits for the main menu, and false once the replay is over.
bool RunReplay::FrameStart() {
    if (over_) return false;
    if (!started_ && !(game_.Menus && game_.Game && game_.GameState == gsMainMenu)) return true;
    if (started_) {
        if (!Checked()) return false;
        const bool inGame = InGame(game_.GameState);
        // The game has ended. The replay is whole only if the recorded frames are used up too and
        // the trailer does not say the game was left.
        if (!inGame) {
            over_ = true;
            if (!player_.Finished())
                trouble_ = !player_.Mismatch().empty()
                               ? player_.Mismatch()
                               : "the game ended at frame " + std::to_string(player_.FramesPlayed()) +
                                     " of " + std::to_string(run_.frames);
            else if (run_.trailer.end == RunEnd::Left)
                trouble_ = "the run says the game was left, but it ended";
            else
                whole_ = true;
            return false;
        }
        lastLevel_ = std::max(lastLevel_, game_.Game->Level());
    }
    InputSnapshot input;
    PointerState pointer;
    if (!started_) player_.Start(input);
    // No further frame while the game still runs: this is right only for a run that was left, and
    // score and digest are then taken from the present state.
    if (!player_.FrameStart(input, pointer)) {
        over_ = true;
        if (!player_.Mismatch().empty())
            Stop(player_.Mismatch());
        else if (run_.trailer.end != RunEnd::Left)
            Stop("the run's last frame did not end the game");
        else {
            whole_ = player_.Finished();
            score_ = game_.Game->Score();
            digest_ = GameDigest(game_);
        }
        return false;
    }
    for (const RunMessage& m : player_.Messages())
        game_.windows.DispatchMessage({static_cast<MessageKind>(m.kind), m.param});
    if (!started_) Begin();
    game_.engine.Input().Restore(input);
    pointer_ = pointer;
    // Kept at every frame, so that the last values from play remain once the game has ended.
    score_ = game_.Game->Score();
    digest_ = GameDigest(game_);
    return true;
}

}  // namespace gw
