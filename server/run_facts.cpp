#include "server/run_facts.h"

#include <algorithm>
#include <memory>
#include <span>

#include "runs/run_file.h"

namespace gw::scores {

namespace {

// The game plays 75 frames a second; a recording may lag behind that (a
// slow machine draws fewer frames) but never runs ahead of it by much.
constexpr std::int64_t kFramesPerSecond = 75;
constexpr std::int64_t kMostFramesPerSecond = 2 * kFramesPerSecond;

}  // namespace

RunInspection InspectRun(std::string_view bytes) {
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size());
    const RunReadResult read = ReadRun(raw);
    if (read.error != RunError::None) return {std::nullopt, std::string(RunErrorName(read.error))};
    if (read.run.frames == 0) return {std::nullopt, "no frames"};
    // The clock's readings, frame by frame; it counts milliseconds in 32 bits
    // and may wrap.
    auto frame = std::make_unique<RunFrame>();
    RunFrameReader reader(read.run);
    std::uint32_t last = read.run.header.lastTick;
    std::int64_t played = 0;
    std::uint32_t frames = 0;
    while (reader.Next(*frame)) {
        ++frames;
        if (frame->tickRuns == 0) continue;
        const auto now = static_cast<std::uint32_t>(frame->ticks[frame->tickRuns - 1].value);
        const auto step = static_cast<std::int32_t>(now - last);
        if (step > 0) played += step;
        last = now;
    }
    if (frames != read.run.frames) return {std::nullopt, "damaged"};
    // Play time as the frames count it, unless the clock says less: a run
    // cannot claim a long game with few frames, nor many frames in no time.
    const std::int64_t byFrames = static_cast<std::int64_t>(frames) * 1000 / kFramesPerSecond;
    if (static_cast<std::int64_t>(frames) * 1000 > (played + 1000) * kMostFramesPerSecond)
        return {std::nullopt, "more frames than its play time holds"};
    return {RunFacts{frames, std::min(byFrames, played)}, {}};
}

std::int64_t CheckBudgetMicroseconds(const RunFacts& facts, std::int64_t floor, std::int64_t ceiling) {
    return std::clamp(facts.playMilliseconds * 1000 / 100, floor, std::max(floor, ceiling));
}

}  // namespace gw::scores
