// Play must not touch the heap once a level is running: every frame of a
// level reuses what the level start made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/game_state.h"
#include "platform/keyboard_key.h"
#include "tests/alloc/allocation_counter.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

// The hand: always right; jump every 60 frames, strike half-way between,
// throw every 200.
int KeyOfFrame(int frame) {
    if (frame % 60 == 0) return kKeyUp;
    if (frame % 60 == 30) return kKeyLeftCtrl;
    if (frame % 200 == 15) return kKeySpace;
    return 0;
}

TEST(PlayAllocations, NoneInAFrameOfPlayAfterTheLevelStarts) {
    struct Case {
        int type, level;
        std::uint64_t seed;
    } cases[] = {{3, 30, 20261215}, {3, 30, 7}, {1, 1, 11}};
    constexpr int kFrames = 2000;
    for (const Case& c : cases) {
        const std::string name = "type " + std::to_string(c.type) + " level " + std::to_string(c.level) +
                                 " seed " + std::to_string(c.seed);
        LevelWorld world(c.seed);
        world.StartGame(c.type, c.level);
        ASSERT_EQ(world.game.GameState, gsPlaying) << name;
        world.Hold(kKeyRight);
        int framesOfPlay = 0, framesThatAllocated = 0;
        std::size_t allocations = 0;
        std::vector<int> firstFrames;
        firstFrames.reserve(8);
        for (int frame = 1; frame <= kFrames; ++frame) {
            const int key = KeyOfFrame(frame);
            if (key) world.Hold(key);
            const int starts = world.LevelStarts;
            const bool playing = world.game.GameState == gsPlaying;
            std::size_t n = 0;
            {
                AllocationCounter counter;
                world.Step();
                n = counter.Count();
            }
            if (key) world.Release(key);
            // A new level or the way out of one is building, not play.
            if (!playing || world.game.GameState != gsPlaying || world.LevelStarts != starts) continue;
            ++framesOfPlay;
            if (n == 0) continue;
            allocations += n;
            if (++framesThatAllocated <= 8) firstFrames.push_back(frame);
        }
        std::string frames;
        for (int f : firstFrames) {
            frames += ' ';
            frames += std::to_string(f);
        }
        EXPECT_EQ(allocations, 0u) << name << ": " << framesThatAllocated << " of " << framesOfPlay
                                   << " frames of play allocated; the first:" << frames;
        // Most of the run is play, or the figure above means little.
        EXPECT_GT(framesOfPlay, kFrames / 2) << name;
    }
}

}  // namespace
}  // namespace gw::test
