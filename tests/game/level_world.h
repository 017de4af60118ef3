// A whole game on null devices in a temporary game folder of tiny pictures
// and silent sounds, stepped frame by frame on a manual clock.
#pragma once

#include <cstdint>
#include <vector>

#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "engine/engine.h"
#include "engine/null/null_devices.h"
#include "platform/clock.h"
#include "platform/fake_window_system.h"
#include "platform/frame_rate.h"
#include "platform/game_paths.h"
#include "platform/shell.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "tests/support/game_world.h"

namespace gw::test {

class LevelWorld : public GameWorld {
public:
    explicit LevelWorld(std::uint64_t seed = 7);

    // A game of difficulty type 1..3 at the given level, built and running.
    void StartGame(int type, int level);
    // One frame: the clock moves on, input is sampled, the frame dispatch
    // runs and the frame is rendered.
    void Step();
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    void Hold(int scanCode) { engine.Input().KeyDown(scanCode); }
    void Release(int scanCode) { engine.Input().KeyUp(scanCode); }
    // Down now, up after the next frame has sampled it.
    void Press(int scanCode);

    TGame& Game() { return *game.Game; }
    THero& Hero();
    const std::vector<QuadDraw>& LastFrame() { return devices.render->lastFrame; }
    int RenderedFrames() const { return devices.render->frames; }

    int LevelStarts = 0;  // levels the frame dispatch has built
};

// The game folder every level needs: packs of 1x1 pictures with as many
// entries as the game reads, the single pictures, the particle image and a
// short silent WAV under every sound name.
void WriteLevelFiles(const TempGameDir& dir);

}  // namespace gw::test
