/*
 * Two frame buffers take turns: open_ collects the clock readings and input of the current frame,
 * last_ holds the one just closed. FrameStart swaps them and hands the closed frame to writer_
 * while a run is being recorded. The buffers are filled even when no run is, because
 * BeginWithLastFrame starts a run with a frame that has already ended. A frame that does not fit
 * stops the recording and sets trouble_, while the game goes on.
 */
#include "runs/run_recorder.h"

#include <bit>
#include <cstdio>
#include <utility>

#include "runs/simulation_version.h"

namespace gw {

std::uint64_t SimulationVersion() {
    return kSimulationVersion;
}

std::string OtherVersionText(std::uint64_t recorded) {
    char text[160];
    std::snprintf(text, sizeof text, "the run was recorded by game version %016llx; this is %016llx",
                  static_cast<unsigned long long>(recorded),
                  static_cast<unsigned long long>(kSimulationVersion));
    return text;
}

bool AddReading(std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t& n, std::int64_t value) {
    // The readings 5, 5, 7 become {5, 2} and {7, 1}. A run stops at 16777216 readings; the next
    // equal one opens a new run with the same value.
    if (n > 0 && runs[n - 1].value == value && runs[n - 1].count < (1u << 24)) {
        ++runs[n - 1].count;
        return true;
    }
    if (n >= kMaxClockRuns) return false;
    runs[n++] = {value, 1};
    return true;
}

PointerState WithMouse(PointerState pointer, const InputSnapshot& input) {
    pointer.mouseXBits = std::bit_cast<std::uint32_t>(input.mouseX);
    pointer.mouseYBits = std::bit_cast<std::uint32_t>(input.mouseY);
    return pointer;
}

RunRecorder::RunRecorder(Clock& inner)
    : inner_(inner), open_(std::make_unique<RunFrame>()), last_(std::make_unique<RunFrame>()) {
    const std::int64_t f = inner.PerformanceFrequency();
    // Divides only when the result is exact: at three times kRunCounterFrequency the divisor is 3.
    // Any other frequency, zero included, leaves it at 1 and the readings unchanged.
    if (f > kRunCounterFrequency && f % kRunCounterFrequency == 0) divisor_ = f / kRunCounterFrequency;
}

std::uint32_t RunRecorder::TickCount() {
    const std::uint32_t v = inner_.TickCount();
    if (!AddReading(open_->ticks, open_->tickRuns, v)) openOverflow_ = true;
    return v;
}

std::int64_t RunRecorder::PerformanceCounter() {
    // The game gets the divided value too, so it computes with the same number that a playback
    // will return.
    const std::int64_t v = inner_.PerformanceCounter() / divisor_;
    if (!AddReading(open_->counters, open_->counterRuns, v)) openOverflow_ = true;
    return v;
}

void RunRecorder::Message(std::uint8_t kind, std::int32_t param) {
    // Messages wait here because they arrive before the frame that will hold them is opened.
    if (pendingCount_ >= kMaxMessages) {
        pendingOverflow_ = true;
        return;
    }
    pending_[pendingCount_++] = {kind, param};
}

void RunRecorder::FrameStart(const PointerState& pointer) {
    std::swap(open_, last_);
    // The overflow mark travels with its frame, and the new frame starts without one.
    lastOverflow_ = std::exchange(openOverflow_, false);
    // Must be saved before beforeOpen_ moves on: BeginWithLastFrame needs the input from before
    // the closed frame.
    beforeLast_ = beforeOpen_;
    if (recording_ && (lastOverflow_ || !writer_.AddFrame(*last_))) {
        recording_ = false;
        trouble_ =
            lastOverflow_ ? "a frame read the clock too often to be recorded" : "the run outgrew its room";
    }

    RunFrame& f = *open_;
    // The swapped-in buffer still holds an older frame. Setting the counts to zero is enough, as
    // entries beyond them are not used.
    f.tickRuns = f.counterRuns = 0;
    f.inputCount = 0;
    // Until the phase samples, the input stands as it was.
    beforeOpen_ = now_;
    f.pointer = WithMouse(pointer, now_);
    f.messageCount = pendingCount_;
    for (std::uint8_t i = 0; i < pendingCount_; ++i) f.messages[i] = pending_[i];
    // Lost messages spoil the frame just opened, not the one just closed, so this comes after the
    // exchange above.
    if (pendingOverflow_) openOverflow_ = true;
    pendingCount_ = 0;
    pendingOverflow_ = false;
}

void RunRecorder::Sampled(const InputSnapshot& input) {
    RunFrame& f = *open_;
    // Changes are measured from beforeOpen_, not now_, so a second sample in the same frame
    // replaces the first instead of adding to it.
    f.inputCount = 0;
    for (int c = 0; c < kInputCodes; ++c) {
        const bool isKey = c < 256;
        // Negative for keys, so it is used as an index only when isKey is false.
        const int m = c - kMouseButtonCode;
        const bool wasDown = isKey ? beforeOpen_.down[c] : beforeOpen_.mouseDown[m];
        const bool down = isKey ? input.down[c] : input.mouseDown[m];
        const bool pressed = isKey ? input.pressed[c] : input.mousePressed[m];
        const std::uint8_t change = (wasDown != down ? kInputToggled : 0) | (pressed ? kInputPressed : 0);
        if (change) f.input[f.inputCount++] = {static_cast<std::uint16_t>(c), change};
    }
    f.pointer = WithMouse(f.pointer, input);
    now_ = input;
}

namespace {

// A frame's input as changes from nothing held: what the first frame of a
// run holds, so that the run carries no input from before the game.
void FromNothingHeld(RunFrame& frame, const InputSnapshot& before) {
    std::array<InputEdge, kInputCodes> edges{};
    std::uint16_t n = 0, next = 0;
    for (int c = 0; c < kInputCodes; ++c) {
        std::uint8_t change = 0;
        // Sampled writes the changes in rising code order, so one index walking along with c finds
        // them all.
        if (next < frame.inputCount && frame.input[next].code == c) change = frame.input[next++].change;
        const bool wasDown = c < 256 ? before.down[c] : before.mouseDown[c - kMouseButtonCode];
        // The state at the end of the frame. A key held before and not toggled is still down and
        // becomes a fresh toggle; one held before and released in this frame needs none.
        const bool down = wasDown != ((change & kInputToggled) != 0);
        const std::uint8_t fresh = (down ? kInputToggled : 0) | (change & kInputPressed);
        if (fresh) edges[n++] = {static_cast<std::uint16_t>(c), fresh};
    }
    frame.input = edges;
    frame.inputCount = n;
}

}  // namespace

// Call it after the FrameStart that closed the frame. It rewrites last_ in place, so a second call
// for the same frame would take the new changes for the old ones.
void RunRecorder::BeginWithLastFrame(RunHeader header) {
    header.simulation = kSimulationVersion;
    // The divided frequency, which matches the stored counter values.
    header.counterFrequency = PerformanceFrequency();
    FromNothingHeld(*last_, beforeLast_);
    writer_.Begin(header);
    trouble_ = nullptr;
    recording_ = !lastOverflow_ && writer_.AddFrame(*last_);
    if (!recording_) trouble_ = "the first frame could not be recorded";
}

std::optional<std::vector<std::uint8_t>> RunRecorder::End(const RunTrailer& trailer) {
    if (!recording_) return std::nullopt;
    // Cleared before Finish so that later frames are not added to a finished run.
    recording_ = false;
    return writer_.Finish(trailer);
}

}  // namespace gw
