// The real game on its generated files, drawing through the devices it is
// given (an 800 x 600 memory surface through SDL's software renderer, or
// WebGL in a page), on a manual clock and a fixed seed: a level is played
// with a fixed hand, so the same frame comes back in every run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "bench/frame/recording_device.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/fake_window_system.h"
#include "platform/game_paths.h"
#include "platform/shell.h"
#include "scene/game_context.h"

namespace gw::bench {

// Frames from the first of play; levels are those of difficulty type 3.
struct FrameChoice {
    int type = 3, level = 1;
    std::uint64_t seed = 20261215;
    int frame = 0;
};

// The devices a frame is drawn with, on the game's clock.
using MakeDevices = std::unique_ptr<DeviceFactory> (*)(Clock& clock);

// SDL's software renderer on a memory surface.
std::unique_ptr<DeviceFactory> SurfaceDevices(Clock& clock);

class LevelPlay {
public:
    LevelPlay(const std::filesystem::path& gameDir, std::uint64_t seed, MakeDevices makeDevices);
    ~LevelPlay();

    bool Open() const { return devices_.render != nullptr; }
    void Start(int type, int level);
    // One frame with the hand's keys: walk right, jump every 60 frames,
    // strike half-way between, throw every 200.
    void Step();
    int Frame() const { return frame_; }
    bool Playing() const;
    int LiveParticles() const { return engine_.GetStats().liveParticles; }
    RecordingRenderDevice& Device() { return *devices_.render; }

    Engine& engine() { return engine_; }
    GameContext& game() { return game_; }

private:
    ManualClock clock_;
    GamePaths paths_;
    std::unique_ptr<DeviceFactory> inner_;
    RecordingDeviceFactory devices_;
    Engine engine_;
    FakeWindowSystem windows_;
    RecordingShell shell_;
    GameContext game_;
    int frame_ = 0;
};

// Plays to the chosen frame and holds it: its draw list recorded, its
// printed text kept for the renders that follow. False when the game stopped
// playing before it.
bool PlayTo(LevelPlay& play, const FrameChoice& choice);

}  // namespace gw::bench
