#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "scene/state_dump.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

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

// What a level played to its end leaves: when "LEVEL COMPLETE!" begins,
// the frame, the counters and the digest of the level's state.
struct Outcome {
    int frame = 0;
    std::int32_t score = 0, lives = 0, health = 0;
    std::string dump;
};

// A fixed seed and a fixed hand: walk right all the way, jump every 60
// frames, strike half-way between jumps, throw every 200 frames; with
// `leftInTheAir`, Left is held as well from the 5th to the 24th frame after
// each jump.
Outcome PlayLevelOne(bool leftInTheAir) {
    LevelWorld world(20261215);
    world.StartGame(1, 1);
    world.Hold(kKeyRight);
    int frame = 0;
    TGame& g = world.Game();
    while (g.State().Phase != LevelPhase::LevelComplete && world.game.GameState == gsPlaying &&
           frame < 12000) {
        ++frame;
        if (leftInTheAir && frame % 60 == 5) world.Hold(kKeyLeft);
        if (leftInTheAir && frame % 60 == 25) world.Release(kKeyLeft);
        int key = 0;
        if (frame % 60 == 0)
            key = kKeyUp;
        else if (frame % 60 == 30)
            key = kKeyLeftCtrl;
        else if (frame % 200 == 15)
            key = kKeySpace;
        if (key) world.Hold(key);
        world.Step();
        if (key) world.Release(key);
    }
    EXPECT_EQ(g.State().Phase, LevelPhase::LevelComplete) << "frame " << frame << ", lives " << g.Lives();
    return {frame, g.Score(), g.Lives(), g.Health(), LevelDump(world.game)};
}

// The level's state when "LEVEL COMPLETE!" begins is pinned; any change to
// generation, movement, combat or pick-ups shows here (then look at the dump
// printed and pin the new values only when the change was meant).
TEST(ReplayTest, LevelOnePlaysToItsEndTheSameWayEveryTime) {
    struct Pinned {
        const char* name;
        bool leftInTheAir;
        Outcome expected;
        std::uint64_t digest;
    };
    const Pinned cases[] = {
        // One life is lost on the way and the level is played again.
        {"right only", false, {7907, 160, 2, 3, {}}, 5020116083006864354u},
        // Both arrows held in the air: no turn, but the drift goes on the way
        // the hero faces. (While both held stopped it, this hand took 6036 frames.)
        {"left too in the air", true, {5413, 350, 3, 2, {}}, 12153209352141862916u},
    };
    for (const Pinned& c : cases) {
        const Outcome o = PlayLevelOne(c.leftInTheAir);
        EXPECT_EQ(o.frame, c.expected.frame) << c.name;
        EXPECT_EQ(o.score, c.expected.score) << c.name;
        EXPECT_EQ(o.lives, c.expected.lives) << c.name;
        EXPECT_EQ(o.health, c.expected.health) << c.name;
        EXPECT_EQ(Fnv1a(o.dump), c.digest) << c.name << "\n" << o.dump;
    }
}

}  // namespace
}  // namespace gw::test
