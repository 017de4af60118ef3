// Records a game where the simulation meets the machine: it is the game's
// clock (every reading is kept, frame by frame) and is told, at the start
// of every run phase, the input the phase will sample, the pointer and the
// window messages that came before it. A game is recorded from the frame
// that began it to the frame that ended it; nothing is allocated per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/input_state.h"
#include "platform/clock.h"
#include "runs/run_file.h"

namespace gw {

// Keeps one frame's readings of one clock as runs of equal values.
// False when the frame read more distinct values than a run holds.
bool AddReading(std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t& n, std::int64_t value);

// The pointer with the engine's 0..1 position the input holds.
PointerState WithMouse(PointerState pointer, const InputSnapshot& input);

class RunRecorder final : public Clock, public InputSampleObserver {
public:
    explicit RunRecorder(Clock& inner);

    std::uint32_t TickCount() override;
    std::int64_t PerformanceCounter() override;
    // The counter is read in steps of kRunCounterFrequency where it can be.
    std::int64_t PerformanceFrequency() override { return inner_.PerformanceFrequency() / divisor_; }
    void Sleep(std::uint32_t ms) override { inner_.Sleep(ms); }

    // The start of a run phase: closes the frame before it and opens this
    // one, with the desktop's pointer as the game will read it.
    void FrameStart(const PointerState& pointer);
    // The input the run phase samples.
    void Sampled(const InputSnapshot& input) override;
    void Message(std::uint8_t kind, std::int32_t param);
    // The game's state as the frames so far left it: called at the start of
    // a run phase after every kRunCheckFrames frames of the run.
    void Check(const RunCheck& check) {
        if (recording_) writer_.AddCheck(check);
    }
    // A check is due: the frames recorded so far are a whole number of check periods.
    bool CheckDue() const { return recording_ && Frames() > 0 && Frames() % kRunCheckFrames == 0; }

    // The frame just closed began a game: the run starts with it, its input
    // written as changes from nothing held. The header's counter frequency
    // and version are filled here.
    void BeginWithLastFrame(RunHeader header);
    // The game ended in the frame just closed (already in the run).
    std::optional<std::vector<std::uint8_t>> End(const RunTrailer& trailer);
    void Abandon() { recording_ = false; }

    bool Recording() const { return recording_; }
    std::uint32_t Frames() const { return writer_.Frames(); }
    std::size_t FrameBytes() const { return writer_.FrameBytes(); }
    // Why the last run could not be kept, or null.
    const char* Trouble() const { return trouble_; }

private:
    Clock& inner_;
    std::int64_t divisor_ = 1;
    RunWriter writer_;
    std::unique_ptr<RunFrame> open_, last_;
    bool openOverflow_ = false, lastOverflow_ = false;
    InputSnapshot now_, beforeLast_, beforeOpen_;
    std::array<RunMessage, kMaxMessages> pending_{};
    std::uint8_t pendingCount_ = 0;
    bool pendingOverflow_ = false;
    bool recording_ = false;
    const char* trouble_ = nullptr;
};

}  // namespace gw
