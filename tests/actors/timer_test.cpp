// The millisecond steps: strictly more than the interval, across the wrap
// of the 32-bit tick count.
#include "actors/timer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gw {
namespace {

TEST(Timer, LapsOnlyAfterMoreThanTheInterval) {
    struct Case {
        const char* name;
        std::uint32_t start, now, ms;
        bool lapped;
    };
    for (const Case c :
         {Case{"exactly the interval", 1000, 1100, 100, false}, Case{"one more", 1000, 1101, 100, true},
          Case{"not yet", 1000, 1050, 100, false}, Case{"across the wrap", 0xFFFFFFF0u, 0x60u, 100, true},
          Case{"just before the wrap", 0xFFFFFFF0u, 0x54u, 100, false}}) {
        Timer timer;
        timer.Start(c.start);
        EXPECT_EQ(timer.Passed(c.now, c.ms), c.lapped) << c.name;
        EXPECT_EQ(timer.Lap(c.now, c.ms), c.lapped) << c.name;
        // A lap starts it again at now; a miss leaves the start where it was.
        const std::uint32_t from = c.lapped ? c.now : c.start;
        EXPECT_FALSE(timer.Passed(from + c.ms, c.ms)) << c.name;
        EXPECT_TRUE(timer.Passed(from + c.ms + 1, c.ms)) << c.name;
    }
}

}  // namespace
}  // namespace gw
