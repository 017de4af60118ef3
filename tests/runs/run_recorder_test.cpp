#include "runs/run_recorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "runs/run_player.h"

namespace gw {
namespace {

// What a frame of a made-up game reads: the clock a varying number of
// times, time passing inside the frame, and keys.
struct FrameScript {
    int ticks, counters;
    int sleepMs;       // inside the frame, between the readings
    int pressKey;      // pressed before the frame, 0 for none
    bool releaseHeld;  // the key held since an earlier frame goes up
};

struct Readings {
    std::vector<std::uint32_t> ticks;
    std::vector<std::int64_t> counters;
    std::vector<bool> clicks;  // key 30's press as sampled
    bool held = false;         // key 17
};

Readings PlayFrame(Clock& clock, const FrameScript& s, const InputSnapshot& input) {
    Readings r;
    for (int i = 0; i < s.ticks; ++i) {
        r.ticks.push_back(clock.TickCount());
        if (i == s.ticks / 2 && s.sleepMs) clock.Sleep(static_cast<std::uint32_t>(s.sleepMs));
    }
    for (int i = 0; i < s.counters; ++i) r.counters.push_back(clock.PerformanceCounter());
    r.clicks.push_back(input.pressed[30]);
    r.held = input.down[17];
    return r;
}

const std::vector<FrameScript> kScript = {
    {2, 1, 0, 0, false},      {2, 1, 0, 17, false}, {30, 1, 0, 30, false}, {31, 1, 0, 0, false},
    {12, 3, 1000, 30, false}, {0, 0, 0, 0, true},   {30, 1, 0, 0, false},  {30, 2, 0, 30, false},
};
constexpr int kBeginFrame = 2;  // the game begins in the second frame

std::vector<std::uint8_t> Record(std::vector<Readings>& seen,
                                 const std::vector<FrameScript>& script = kScript) {
    ManualClock inner;
    RunRecorder rec(inner);
    InputState input;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const FrameScript& s = script[i];
        inner.AdvanceMicros(13'333 + static_cast<std::int64_t>(i % 3) * 211);
        if (s.pressKey) input.KeyDown(s.pressKey);
        if (s.pressKey == 30) input.KeyUp(30);
        if (s.releaseHeld) input.KeyUp(17);
        rec.FrameStart({});
        if (static_cast<int>(i) == kBeginFrame) {
            RunHeader h;
            h.type = 1;
            h.level = 1;
            rec.BeginWithLastFrame(h);
            EXPECT_TRUE(rec.Recording());
        }
        InputSnapshot snap;
        input.Capture(snap);
        input.SetSampleObserver(&rec);
        input.Sample();
        Readings r = PlayFrame(rec, s, snap);
        if (static_cast<int>(i) >= kBeginFrame - 1) seen.push_back(r);
    }
    rec.FrameStart({});
    RunTrailer t;
    t.type = 1;
    auto bytes = rec.End(t);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

void ExpectPlaysAsRecorded(const std::vector<FrameScript>& script) {
    std::vector<Readings> recorded;
    const std::vector<std::uint8_t> bytes = Record(recorded, script);
    const RunReadResult r = ReadRun(bytes);
    ASSERT_EQ(r.error, RunError::None) << r.message;
    EXPECT_EQ(r.run.frames, script.size() - (kBeginFrame - 1));

    ManualClock other;  // another machine's time: never read while playing
    other.SetMicros(99'000'000);
    RunPlayer player(other, r.run);
    InputSnapshot input;
    player.Start(input);
    EXPECT_FALSE(input.down[17]) << "a run starts with nothing held";
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        PointerState pointer;
        ASSERT_TRUE(player.FrameStart(input, pointer)) << player.Mismatch();
        const Readings got = PlayFrame(player, script[kBeginFrame - 1 + i], input);
        EXPECT_EQ(got.ticks, recorded[i].ticks) << i;
        EXPECT_EQ(got.counters, recorded[i].counters) << i;
        EXPECT_EQ(got.clicks, recorded[i].clicks) << i;
        EXPECT_EQ(got.held, recorded[i].held) << i;
    }
    EXPECT_TRUE(player.Finished()) << player.Mismatch();
    EXPECT_EQ(other.Micros(), 99'000'000) << "a played-back sleep must not wait";
}

TEST(RunRecorderTest, APlayedBackRunReadsWhatTheRecordingRead) {
    ExpectPlaysAsRecorded(kScript);
}

// A key held since before the game began is in the run's first frame, not
// in its header: the run holds nothing of the menus.
TEST(RunRecorderTest, AKeyHeldSinceTheMenusIsInTheFirstFrame) {
    std::vector<FrameScript> script = kScript;
    script[0].pressKey = 17;
    script[1].pressKey = 0;
    ExpectPlaysAsRecorded(script);
}

// A game that reads the clock more or less often than the recorded one is
// not the recorded game.
TEST(RunRecorderTest, ReadingsThatDoNotMatchAreAMismatch) {
    std::vector<Readings> recorded;
    const std::vector<std::uint8_t> bytes = Record(recorded);
    const RunReadResult r = ReadRun(bytes);
    ASSERT_EQ(r.error, RunError::None) << r.message;
    for (int extra : {-1, +1}) {
        ManualClock other;
        RunPlayer player(other, r.run);
        InputSnapshot input;
        PointerState pointer;
        player.Start(input);
        ASSERT_TRUE(player.FrameStart(input, pointer));
        FrameScript s = kScript[kBeginFrame - 1];
        s.ticks += extra;
        PlayFrame(player, s, input);
        player.FrameStart(input, pointer);
        EXPECT_FALSE(player.Finished());
        EXPECT_NE(player.Mismatch().find(extra > 0 ? "more often" : "less often"), std::string::npos)
            << player.Mismatch();
    }
}

TEST(RunRecorderTest, FineCountersAreReadInTenthsOfAMillisecond) {
    SteadyClock steady;
    RunRecorder rec(steady);
    EXPECT_EQ(rec.PerformanceFrequency(), kRunCounterFrequency);
    const std::int64_t a = rec.PerformanceCounter();
    EXPECT_NEAR(static_cast<double>(a), static_cast<double>(steady.PerformanceCounter() / 100'000), 1e3);
}

}  // namespace
}  // namespace gw
