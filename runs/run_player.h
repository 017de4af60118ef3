// Plays a checked run back where it was recorded: it is the game's clock,
// answering every reading with the recorded one, and at the start of every
// run phase it gives the input, the pointer and the window messages of the
// frame. A frame that reads the clock more or less often than the recording
// did is a mismatch: the game played is not the one recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/input_state.h"
#include "platform/clock.h"
#include "runs/run_file.h"

namespace gw {

class RunPlayer final : public Clock {
public:
    // `run` must outlive the player. Until Start the inner clock answers.
    RunPlayer(Clock& inner, const RunFile& run);

    std::uint32_t TickCount() override;
    std::int64_t PerformanceCounter() override;
    std::int64_t PerformanceFrequency() override;
    void Sleep(std::uint32_t ms) override;

    // The input as it stood before the first frame.
    void Start(InputSnapshot& input);
    // The next frame's input, pointer and messages; false when the run has
    // no more frames or the frame before did not match.
    bool FrameStart(InputSnapshot& input, PointerState& pointer);
    std::span<const RunMessage> Messages() const { return {frame_->messages.data(), frame_->messageCount}; }

    // Every frame played, each read exactly as recorded.
    bool Finished();
    std::uint32_t FramesPlayed() const { return played_; }
    bool Playing() const { return playing_; }
    // What went wrong first, or empty.
    const std::string& Mismatch() const { return mismatch_; }

private:
    struct Cursor {
        std::uint16_t run = 0;
        std::uint32_t used = 0;
    };
    std::int64_t Read(const std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t n, Cursor& at,
                      const char* what);
    bool FrameDone(const std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t n, const Cursor& at) const;
    void Fail(const std::string& why);

    Clock& inner_;
    const RunFile& run_;
    RunFrameReader reader_;
    std::unique_ptr<RunFrame> frame_;
    Cursor tick_, counter_;
    InputSnapshot input_;
    std::uint32_t played_ = 0;
    bool playing_ = false;
    std::string mismatch_;
};

}  // namespace gw
