#include "server/run_facts.h"

#include <algorithm>
#include <memory>
#include <optional>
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
    // Each frame's length as the game measures it: from its first reading
    // of each clock (later readings of a frame may run ahead of the frame).
    // The tick counts milliseconds in 32 bits and may wrap; a header's tick
    // of 0 means the clock was never read before.
    const RunHeader& header = read.run.header;
    auto frame = std::make_unique<RunFrame>();
    RunFrameReader reader(read.run);
    std::optional<std::uint32_t> lastTick;
    if (header.lastTick != 0) lastTick = header.lastTick;
    std::int64_t lastCounter = header.lastCounter;
    std::int64_t ticked = 0, counted = 0;  // the counter's in its own units
    RunFacts facts;
    bool stoppedBefore = false;  // the frame before held a window message or a restart
    std::uint32_t frames = 0;
    while (reader.Next(*frame)) {
        ++frames;
        std::int64_t step = 0;
        if (frame->tickRuns > 0) {
            const auto now = static_cast<std::uint32_t>(frame->ticks[0].value);
            const auto tickStep = lastTick ? static_cast<std::int32_t>(now - *lastTick) : 0;
            if (tickStep > 0) ticked += tickStep;
            step = tickStep;
            lastTick = now;
        }
        std::uint32_t counterReadings = 0;
        for (std::uint16_t i = 0; i < frame->counterRuns; ++i) counterReadings += frame->counters[i].count;
        if (frame->counterRuns > 0) {
            const std::int64_t now = frame->counters[0].value;
            // Steps beyond a day, sums beyond a month are cut there: no
            // sum or product then overflows.
            const std::int64_t day = header.counterFrequency * 86'400;
            const std::int64_t counterStep =
                std::clamp<std::int64_t>(static_cast<std::int64_t>(static_cast<std::uint64_t>(now) -
                                                                   static_cast<std::uint64_t>(lastCounter)),
                                         -day, day);
            if (counterStep > 0) counted = std::min(counted + counterStep, day * 30);
            step = std::max(step, counterStep * 1000 / header.counterFrequency);
            lastCounter = now;
        }
        // A game that loses its window stops until it is back; the message
        // comes with the frame before the gap or the one after it.
        const bool stopped = frame->messageCount > 0 || counterReadings > 1;
        if (!stopped && !stoppedBefore) {
            if (step > kStallMilliseconds)
                facts.stalledMilliseconds += std::min<std::int64_t>(step, 86'400'000);
            if (step > facts.longestPlainStep) {
                facts.longestPlainStep = step;
                facts.longestPlainStepFrame = frames;
            }
        }
        stoppedBefore = stopped;
    }
    if (frames != read.run.frames) return {std::nullopt, "damaged"};
    // Play time as the frames count it, unless the clock says less: a run
    // cannot claim a long game with few frames, nor many frames in no time.
    const std::int64_t byFrames = static_cast<std::int64_t>(frames) * 1000 / kFramesPerSecond;
    if (static_cast<std::int64_t>(frames) * 1000 > (ticked + 1000) * kMostFramesPerSecond)
        return {std::nullopt, "more frames than its play time holds"};
    facts.frames = frames;
    facts.playMilliseconds = std::min(byFrames, ticked);
    facts.tickMilliseconds = ticked;
    facts.counterMilliseconds = counted * 1000 / header.counterFrequency;
    facts.level = header.level;
    facts.levelsPlayed = std::max(1, read.run.trailer.lastLevel - header.level + 1);
    facts.simulation = header.simulation;
    facts.generator = header.generator;
    facts.flags = header.flags;
    facts.attempt = std::string(header.attempt.View());
    return {std::move(facts), {}};
}

std::int64_t CheckBudgetMicroseconds(const RunFacts& facts, std::int64_t floor, std::int64_t ceiling) {
    return std::clamp(facts.playMilliseconds * 1000 / 100, floor, std::max(floor, ceiling));
}

}  // namespace gw::scores
