#include "scene/state_dump.h"
#include "tests/game/level_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace gw::test {
namespace {

constexpr int kRight = 205, kUp = 200, kCtrl = 29, kSpace = 57;

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string LevelDump(GameContext& game) {
    JsonWriter out;
    out.BeginObject();
    DumpLevel(game, out);
    out.EndObject();
    return out.str();
}

// A fixed seed and a fixed hand: walk right all the way, jump every 60
// frames, strike half-way between jumps, throw every 200 frames. The level's
// state when "LEVEL COMPLETE!" begins is pinned; any change to generation,
// movement, combat or pick-ups shows here (then look at the dump printed and
// pin the new values only when the change was meant).
TEST(ReplayTest, LevelOnePlaysToItsEndTheSameWayEveryTime) {
    LevelWorld world(20261215);
    world.StartGame(1, 1);
    world.Hold(kRight);
    int frame = 0;
    TGame& g = world.Game();
    while (!g.LevelComplete && world.game.GameState == gsPlaying && frame < 12000) {
        ++frame;
        int key = 0;
        if (frame % 60 == 0) key = kUp;
        else if (frame % 60 == 30) key = kCtrl;
        else if (frame % 200 == 15) key = kSpace;
        if (key) world.Hold(key);
        world.Step();
        if (key) world.Release(key);
    }
    ASSERT_TRUE(g.LevelComplete) << "frame " << frame << ", lives " << g.Lives();
    const std::string dump = LevelDump(world.game);
    // One life is lost on the way and the level is played again.
    EXPECT_EQ(frame, 7907);
    EXPECT_EQ(g.Score(), 160);
    EXPECT_EQ(g.Lives(), 2);
    EXPECT_EQ(g.Health(), 3);
    EXPECT_EQ(Fnv1a(dump), 5020116083006864354u) << dump;
}

}  // namespace
}  // namespace gw::test
