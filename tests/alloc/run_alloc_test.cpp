// Recording a game allocates nothing per frame: the readings, the input and
// the encoded frames all go into room taken when the recorder was made.
#include <gtest/gtest.h>

#include "runs/run_recorder.h"
#include "tests/alloc/allocation_counter.h"

namespace gw {
namespace {

TEST(RunAllocations, NoneInARecordedFrame) {
    ManualClock clock;
    RunRecorder recorder(clock);
    InputState input;
    input.SetSampleObserver(&recorder);
    recorder.FrameStart({});
    RunHeader header;
    recorder.BeginWithLastFrame(header);
    ASSERT_TRUE(recorder.Recording());
    std::size_t allocations = 0;
    {
        test::AllocationCounter counter;
        for (int frame = 1; frame <= 20'000; ++frame) {
            clock.AdvanceMicros(13'333);
            PointerState pointer;
            pointer.cursorX = frame % 800;
            recorder.FrameStart(pointer);
            if (frame % 30 == 0) input.KeyDown(57);
            if (frame % 30 == 5) input.KeyUp(57);
            input.MouseMove(static_cast<float>(frame % 100) / 100.0f, 0.5f);
            input.Sample();
            for (int read = 0; read < 40 + frame % 7; ++read) recorder.TickCount();
            recorder.PerformanceCounter();
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(recorder.Recording()) << recorder.Trouble();
    EXPECT_EQ(recorder.Frames(), 20'001u);  // the frame that began the game, then 20,000
}

}  // namespace
}  // namespace gw
