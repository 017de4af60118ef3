/*
 * Once Start has run, clock calls are answered from the current frame's lists of repeated values,
 * with one cursor for each clock. FrameStart checks that the frame before was read to its end,
 * loads the next one and applies its input changes to the state kept in input_. The first mismatch
 * is kept in mismatch_, and from then on FrameStart returns false. The order is Start, then
 * FrameStart before each frame's readings, and Finished after the last frame.
 */
#include "runs/run_player.h"

#include <bit>

namespace gw {

RunPlayer::RunPlayer(Clock& inner, const RunFile& run)
    : inner_(inner), run_(run), reader_(run), frame_(std::make_unique<RunFrame>()) {
    mismatch_.reserve(128);
}

void RunPlayer::Fail(const std::string& why) {
    // A later failure often follows from the first, so it must not overwrite it. played_ already
    // counts the current frame, so the first frame is reported as 1.
    if (mismatch_.empty()) mismatch_ = "frame " + std::to_string(played_) + ": " + why;
}

std::int64_t RunPlayer::Read(const std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t n, Cursor& at,
                             const char* what) {
    // Moves on only when another reading is asked for. With the runs 100 twice and 101 once, three
    // readings give 100, 100, 101; a fourth takes at.run to 2, which equals n, and fails.
    while (at.run < n && at.used >= runs[at.run].count) {
        ++at.run;
        at.used = 0;
    }
    if (at.run >= n) {
        if (mismatch_.empty())
            Fail(std::string("the game read the ") + what + " more often than the run recorded");
        // The game still needs a time to finish its frame, so the last value repeats, or 0 when
        // there was none.
        return n > 0 ? runs[n - 1].value : 0;
    }
    ++at.used;
    return runs[at.run].value;
}

bool RunPlayer::FrameDone(const std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t n,
                          const Cursor& at) const {
    if (n == 0) return true;
    // Read leaves the cursor on the last run after its last reading, so a frame read in full has
    // used == count there. A cursor past the end belongs to a frame that Read has already failed.
    return at.run == n - 1 ? at.used == runs[n - 1].count : at.run >= n;
}

std::uint32_t RunPlayer::TickCount() {
    if (!playing_) return inner_.TickCount();
    return static_cast<std::uint32_t>(Read(frame_->ticks, frame_->tickRuns, tick_, "tick count"));
}

std::int64_t RunPlayer::PerformanceCounter() {
    if (!playing_) return inner_.PerformanceCounter();
    return Read(frame_->counters, frame_->counterRuns, counter_, "performance counter");
}

std::int64_t RunPlayer::PerformanceFrequency() {
    // The recorded counter values are in the recording's units, so this machine's own frequency
    // would give wrong times.
    return playing_ ? run_.header.counterFrequency : inner_.PerformanceFrequency();
}

void RunPlayer::Sleep(std::uint32_t ms) {
    // The readings after a sleep are in the run.
    if (!playing_) inner_.Sleep(ms);
}

void RunPlayer::Start(InputSnapshot& input) {
    // Nothing held and no pointer: the first frame holds all of its input.
    input_ = {};
    input = input_;
    playing_ = true;
}

bool RunPlayer::FrameStart(InputSnapshot& input, PointerState& pointer) {
    // Must come before Next, which overwrites the frame being checked, and before played_ goes up,
    // so that Fail names the right frame.
    if (played_ > 0 && (!FrameDone(frame_->ticks, frame_->tickRuns, tick_) ||
                        !FrameDone(frame_->counters, frame_->counterRuns, counter_)))
        Fail("the game read the clock less often than the run recorded");
    if (!mismatch_.empty() || !reader_.Next(*frame_)) return false;
    ++played_;
    tick_ = counter_ = {};
    // Presses last one frame, while down carries over because the run holds only its changes.
    input_.pressed.fill(false);
    input_.mousePressed.fill(false);
    for (std::uint16_t i = 0; i < frame_->inputCount; ++i) {
        const InputEdge e = frame_->input[i];
        const bool toggled = e.change & kInputToggled, pressed = e.change & kInputPressed;
        if (e.code < 256) {
            // A toggle flips the state: a held key is released, a free one goes down. A press
            // without a toggle leaves down as it was.
            if (toggled) input_.down[e.code] = !input_.down[e.code];
            input_.pressed[e.code] = pressed;
        } else {
            const int b = e.code - kMouseButtonCode;
            if (toggled) input_.mouseDown[b] = !input_.mouseDown[b];
            input_.mousePressed[b] = pressed;
        }
    }
    input_.mouseX = std::bit_cast<float>(frame_->pointer.mouseXBits);
    input_.mouseY = std::bit_cast<float>(frame_->pointer.mouseYBits);
    input = input_;
    pointer = frame_->pointer;
    return true;
}

bool RunPlayer::Finished() {
    // No FrameStart follows the last frame, so its check is made here. Calling this in the middle
    // of a frame would note unread values as a mismatch.
    if (played_ > 0 && (!FrameDone(frame_->ticks, frame_->tickRuns, tick_) ||
                        !FrameDone(frame_->counters, frame_->counterRuns, counter_)))
        Fail("the game read the clock less often than the run recorded");
    return mismatch_.empty() && played_ == run_.frames;
}

}  // namespace gw
