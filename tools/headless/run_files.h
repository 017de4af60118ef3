// Runs for the headless runner: every game it plays written as a run file
// (--record-dir), and a run file played back and checked (--verify).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "app/run_window_system.h"
#include "runs/checker_answer.h"
#include "runs/run_recorder.h"
#include "scene/run_capture.h"

namespace gw {

// Plays the run in FILE with the game's data in GAME_DIR on null devices and
// writes one JSON line to `out`.
int VerifyRunFile(const std::filesystem::path& gameDir, const std::filesystem::path& file, std::FILE* out);
// The same for a run's bytes already in memory.
int VerifyRun(const std::filesystem::path& gameDir, std::span<const std::uint8_t> bytes, std::FILE* out);

// Writes each finished game as DIR/run-NNNNNN.gwrun, and a line of JSON per
// run (what the recording game saw at its end) to DIR/runs.jsonl.
class RunFileWriter {
public:
    // The messages `windows` dispatches go into the runs.
    RunFileWriter(GameContext& game, RunRecorder& recorder, RunWindowSystem& windows,
                  std::filesystem::path dir);
    void FrameStart();  // first in the frame hook
    void Leave();       // the runner stops
    int Written() const { return written_; }
    bool Failed() const { return failed_; }

private:
    void WriteFinished();

    RunRecorder& recorder_;
    RunCapture capture_;
    std::filesystem::path dir_;
    int written_ = 0;
    bool failed_ = false;
};

}  // namespace gw
