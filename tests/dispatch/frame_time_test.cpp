/*
 * Checks how the time between two readings becomes FrameFactor, the frame's length in units of
 * 0.013333 s. StartFrameClock comes first, then one MeasureFrameTime to set the starting point,
 * and a second one after the clocks have moved. A hand-driven clock lets the performance counter
 * and the tick count disagree, to show when each is used. The last two tests repeat the
 * measurement through whole dispatched frames.
 */
#include "tests/dispatch/dispatch_fixture.h"

namespace gw::test {
namespace {

// A clock whose tick count and performance counter move apart, as they do
// when the counter misbehaves.
class SplitClock final : public Clock {
public:
    std::uint32_t TickCount() override { return tick; }
    std::int64_t PerformanceCounter() override { return counter; }
    std::int64_t PerformanceFrequency() override { return frequency; }
    // Does nothing, so time moves only when a test changes the fields.
    void Sleep(std::uint32_t) override {}

    std::uint32_t tick = 5000;
    std::int64_t counter = 77'000'000;
    std::int64_t frequency = 1'000'000;  // one step a microsecond
};

struct StepCase {
    const char* name;
    std::int64_t counterStep;  // microseconds
    std::int64_t tickStep;     // milliseconds
    double seconds;            // the frame time that must come out
};

class SplitClockTest : public ::testing::Test {
protected:
    // The members are built in the order they are declared, not in the order of this list. The
    // clock has to stay ahead of the devices, engine and game that are given it, and the game
    // last, after all it is built from.
    SplitClockTest()
        : paths("."),
          devices(clock),
          engine(clock, paths, devices),
          game({clock, engine, paths, shell, windows}) {}

    SplitClock clock;
    GamePaths paths;
    NullDeviceFactory devices;
    Engine engine;
    FakeWindowSystem windows;
    RecordingShell shell;
    GameContext game;
};

class FrameFactorCase : public SplitClockTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FrameFactorCase, ComesFromTheCounterOrElseTheTickCount) {
    const StepCase& c = GetParam();
    StartFrameClock(game);
    MeasureFrameTime(game);  // a first frame, so the last tick is known
    clock.counter += c.counterStep;
    clock.tick += static_cast<std::uint32_t>(c.tickStep);
    MeasureFrameTime(game);
    // With a tolerance of 1e-9 the divisor must be exactly 0.013333: 0.04 s gives 3.000075, not 3.
    EXPECT_NEAR(static_cast<double>(game.FrameFactor), static_cast<double>(c.seconds / 0.013333), 1e-9);
    // Both readings are stored whichever of them supplied the step, so the next frame can use
    // either one.
    EXPECT_EQ(game.LastTick, clock.tick);
    EXPECT_EQ(game.LastCounter, clock.counter);
}

// The counter stands up to and including one second, and also for a small step back: -5 ms gives a
// factor of about -0.375. A zero step, more than a second, or a jump back of two seconds uses the
// ticks instead.
INSTANTIATE_TEST_SUITE_P(Steps, FrameFactorCase,
                         ::testing::Values(StepCase{"FortyMillisecondsIsThree", 40'000, 40, 0.04},
                                           StepCase{"AboveOneSecondUsesTicks", 1'500'000, 20, 0.020},
                                           StepCase{"ExactlyOneSecondStands", 1'000'000, 7, 1.0},
                                           StepCase{"NoStepUsesTicks", 0, 13, 0.013},
                                           StepCase{"ExactlyOneMicrosecondStands", 1, 9, 0.000001},
                                           StepCase{"SmallNegativeStands", -5'000, 3, -0.005},
                                           StepCase{"LargeNegativeUsesTicks", -2'000'000, 16, 0.016}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SplitClockTest, TickCountWrappingAroundStillGivesTheStep) {
    // 16 below the wrap, so adding 26 leaves the tick at 10. Unsigned subtraction still gives 26.
    // The counter stands still here, which forces the use of ticks.
    clock.tick = 0xFFFF'FFF0u;
    StartFrameClock(game);
    MeasureFrameTime(game);
    clock.tick += 26;  // wraps past zero
    MeasureFrameTime(game);
    EXPECT_NEAR(static_cast<double>(game.FrameFactor), static_cast<double>(0.026 / 0.013333), 1e-9);
}

TEST_F(SplitClockTest, NoCounterFrequencyFallsBackToTheTickCount) {
    // Without a frequency, counter steps cannot be turned into seconds, even though the counter
    // does move below.
    clock.frequency = 0;
    StartFrameClock(game);
    MeasureFrameTime(game);
    clock.counter += 40'000;
    clock.tick += 40;
    MeasureFrameTime(game);
    EXPECT_NEAR(static_cast<double>(game.FrameFactor), static_cast<double>(0.040 / 0.013333), 1e-9);
}

TEST_F(DispatchTest, FrameDispatchMeasuresEveryFrame) {
    // Frame() adds 13,333 microseconds of its own, which makes 40,000 since the fixture started
    // the frame clock, or three frames' worth.
    clock.AdvanceMicros(40'000 - 13'333);
    Frame();
    EXPECT_NEAR(static_cast<double>(game.FrameFactor), 3.0, 1e-4);
    Frame();
    EXPECT_NEAR(static_cast<double>(game.FrameFactor), 1.0, 1e-4);
}

TEST_F(DispatchTest, ANewEngineRunMeasuresFromItsFirstReading) {
    Frame();
    clock.AdvanceMicros(5'000'000);  // the engine was closed meanwhile
    // Takes a new starting point, so the five seconds are left out and the next frame measures
    // only its own 13,333 microseconds.
    StartFrameClock(game);
    Frame();
    EXPECT_NEAR(static_cast<double>(game.FrameFactor), 1.0, 1e-4);
}

}  // namespace
}  // namespace gw::test
