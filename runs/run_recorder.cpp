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
    if (n > 0 && runs[n - 1].value == value && runs[n - 1].count < (1u << 24)) {
        ++runs[n - 1].count;
        return true;
    }
    if (n >= kMaxClockRuns) return false;
    runs[n++] = {value, 1};
    return true;
}

std::array<std::uint8_t, 40> HeldBits(const InputSnapshot& input) {
    std::array<std::uint8_t, 40> bits{};
    auto set = [&](int code) { bits[code / 8] |= std::uint8_t(1u << (code % 8)); };
    for (int c = 0; c < 256; ++c)
        if (input.down[c]) set(c);
    for (int b = 0; b < 3; ++b)
        if (input.mouseDown[b]) set(kMouseButtonCode + b);
    return bits;
}

PointerState WithMouse(PointerState pointer, const InputSnapshot& input) {
    pointer.mouseXBits = std::bit_cast<std::uint32_t>(input.mouseX);
    pointer.mouseYBits = std::bit_cast<std::uint32_t>(input.mouseY);
    return pointer;
}

RunRecorder::RunRecorder(Clock& inner)
    : inner_(inner), open_(std::make_unique<RunFrame>()), last_(std::make_unique<RunFrame>()) {
    const std::int64_t f = inner.PerformanceFrequency();
    if (f > kRunCounterFrequency && f % kRunCounterFrequency == 0) divisor_ = f / kRunCounterFrequency;
}

std::uint32_t RunRecorder::TickCount() {
    const std::uint32_t v = inner_.TickCount();
    if (!AddReading(open_->ticks, open_->tickRuns, v)) openOverflow_ = true;
    return v;
}

std::int64_t RunRecorder::PerformanceCounter() {
    const std::int64_t v = inner_.PerformanceCounter() / divisor_;
    if (!AddReading(open_->counters, open_->counterRuns, v)) openOverflow_ = true;
    return v;
}

void RunRecorder::Message(std::uint8_t kind, std::int32_t param) {
    if (pendingCount_ >= kMaxMessages) {
        pendingOverflow_ = true;
        return;
    }
    pending_[pendingCount_++] = {kind, param};
}

void RunRecorder::FrameStart(const PointerState& pointer) {
    std::swap(open_, last_);
    lastOverflow_ = std::exchange(openOverflow_, false);
    beforeLast_ = beforeOpen_;
    if (recording_ && (lastOverflow_ || !writer_.AddFrame(*last_))) {
        recording_ = false;
        trouble_ =
            lastOverflow_ ? "a frame read the clock too often to be recorded" : "the run outgrew its room";
    }

    RunFrame& f = *open_;
    f.tickRuns = f.counterRuns = 0;
    f.inputCount = 0;
    // Until the phase samples, the input stands as it was.
    beforeOpen_ = now_;
    f.pointer = WithMouse(pointer, now_);
    f.messageCount = pendingCount_;
    for (std::uint8_t i = 0; i < pendingCount_; ++i) f.messages[i] = pending_[i];
    if (pendingOverflow_) openOverflow_ = true;
    pendingCount_ = 0;
    pendingOverflow_ = false;
}

void RunRecorder::Sampled(const InputSnapshot& input) {
    RunFrame& f = *open_;
    f.inputCount = 0;
    for (int c = 0; c < kInputCodes; ++c) {
        const bool isKey = c < 256;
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

void RunRecorder::BeginWithLastFrame(RunHeader header) {
    header.simulation = kSimulationVersion;
    header.counterFrequency = PerformanceFrequency();
    header.heldAtStart = HeldBits(beforeLast_);
    header.pointerAtStart = last_->pointer;
    writer_.Begin(header);
    trouble_ = nullptr;
    recording_ = !lastOverflow_ && writer_.AddFrame(*last_);
    if (!recording_) trouble_ = "the first frame could not be recorded";
}

std::optional<std::vector<std::uint8_t>> RunRecorder::End(const RunTrailer& trailer) {
    if (!recording_) return std::nullopt;
    recording_ = false;
    return writer_.Finish(trailer);
}

}  // namespace gw
