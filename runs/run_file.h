// Runs as files: the writer keeps a game's frames in room taken once, the
// reader checks a whole file before anything plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runs/frame_codec.h"
#include "runs/run_format.h"

namespace gw {

// What both sides know before the first frame: the first frame's pointer is
// written against `pointer` (nothing known, since format 4).
FrameCodecState StartState(const RunHeader& header, const PointerState& pointer);

struct RunFile;

class RunWriter {
public:
    RunWriter();  // takes the room for the largest run at once

    void Begin(const RunHeader& header);
    // False once the run has outgrown the largest file; it is then abandoned.
    bool AddFrame(const RunFrame& frame);
    // The state's fingerprint after every kRunCheckFrames frames, in order.
    void AddCheck(const RunCheck& check);
    // For a copy of `run` (its frames added): the run's checks as far as
    // the frames need them, and past its own, checks no game matches.
    void CarryChecks(const RunFile& run);
    // The whole file; nothing when the run was abandoned.
    std::optional<std::vector<std::uint8_t>> Finish(const RunTrailer& trailer) const;

    std::uint32_t Frames() const { return frames_; }
    std::size_t FrameBytes() const { return used_; }
    bool Abandoned() const { return abandoned_; }

private:
    RunHeader header_;
    FrameCodecState state_;
    std::vector<std::uint8_t> room_;
    std::size_t used_ = 0;
    std::uint32_t frames_ = 0;
    std::vector<RunCheck> checks_;  // room for the most a run holds, taken once
    std::size_t checkCount_ = 0;
    bool abandoned_ = false;
};

enum class RunError : std::uint8_t {
    None,
    Oversized,
    NotARun,
    OtherFormat,
    Truncated,
    Damaged,
    Inconsistent
};

struct RunFile {
    RunHeader header;
    // Formats 2 and 3: the pointer their first frame is written against.
    PointerState pointerBase;
    RunTrailer trailer;
    std::uint32_t frames = 0;
    std::span<const std::uint8_t> frameBytes;  // into the bytes read
    std::span<const std::uint8_t> checkBytes;  // frames / kRunCheckFrames checks
};

// The run's check after (i + 1) * kRunCheckFrames frames; i < CheckCount.
std::size_t CheckCount(const RunFile& run);
RunCheck CheckAt(const RunFile& run, std::size_t i);
// What a part of the check covers, for people.
const char* RunCheckPartName(RunCheckPart part);

struct RunReadResult {
    RunError error = RunError::None;
    std::string message;  // for people: what is wrong and where
    RunFile run;
};

// Checks every byte and every frame; the run's frames then decode without
// a fault.
RunReadResult ReadRun(std::span<const std::uint8_t> bytes);

// The frames of a checked run, one after another, into one reused frame.
class RunFrameReader {
public:
    explicit RunFrameReader(const RunFile& run)
        : in_(run.frameBytes), state_(StartState(run.header, run.pointerBase)), left_(run.frames) {}
    bool Next(RunFrame& frame);  // false at the end or on bad bytes
    std::uint32_t Left() const { return left_; }

private:
    ByteSource in_;
    FrameCodecState state_;
    std::uint32_t left_;
};

// A short name of the error, for a machine reading the verifier's answer.
const char* RunErrorName(RunError error);

}  // namespace gw
