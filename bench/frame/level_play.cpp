/*
 * Plays a level with scripted keys on a manual clock. Start begins the level and draws frame 0;
 * each Step then sets the keys, advances the clock by one frame, updates the game and renders.
 * PlayTo repeats that up to a chosen frame and records only the last step.
 */
#include "bench/frame/level_play.h"

#include "menus/game_state.h"
#include "platform/frame_rate.h"
#include "platform/keyboard_key.h"
#include "scene/game_flow.h"

namespace gw::bench {

LevelPlay::LevelPlay(const std::filesystem::path& gameDir, std::uint64_t seed, MakeDevices makeDevices)
    : paths_(gameDir),
      inner_(makeDevices(clock_)),
      devices_(*inner_),
      engine_(clock_, paths_, devices_),
      game_({clock_, engine_, paths_, shell_, windows_}) {
    game_.FixedSeed = seed;
    // The scene is built only on an open engine, so callers check Open() before Start.
    if (!engine_.i3ImpactOpen(1, 0)) return;
    SceneConstruction(game_);
    game_.SceneBrightness = 200;  // the menus' fade-in is over
}

LevelPlay::~LevelPlay() {
    engine_.i3ImpactClose();
}

void LevelPlay::Start(int type, int level) {
    BeginGame(game_, static_cast<std::uint8_t>(type), level);
    // Step counts up first, so this makes the opening frame 0, which is played without keys.
    frame_ = -1;
    Step();
}

bool LevelPlay::Playing() const {
    return game_.GameState == gsPlaying;
}

void LevelPlay::Step() {
    ++frame_;
    int key = 0;
    if (frame_ > 0) {
        engine_.Input().KeyDown(kKeyRight);
        // Frame 60 jumps, 90 strikes and 215 throws. Throw frames are never multiples of 30, so
        // the earlier tests hide none of them.
        if (frame_ % 60 == 0)
            key = kKeyUp;
        else if (frame_ % 60 == 30)
            key = kKeyLeftCtrl;
        else if (frame_ % 200 == 15)
            key = kKeySpace;
    }
    // Held for this one frame and released after the render, so the next press is a new one.
    if (key) engine_.Input().KeyDown(key);
    clock_.AdvanceMicros(kFrameMicros);
    engine_.i3ImpactRunBegin();
    FrameDispatch(game_);
    engine_.i3ImpactRender();
    if (key) engine_.Input().KeyUp(key);
}

bool PlayTo(LevelPlay& play, const FrameChoice& choice) {
    play.Start(choice.type, choice.level);
    // Stops one frame short: for frame 300 it ends at 299, and the recorded step below draws 300.
    while (play.Frame() < choice.frame - 1) {
        play.Step();
        if (!play.Playing()) return false;
    }
    // The frame's printed text must outlive its render: it is drawn again
    // and again.
    play.engine().KeepPrints(true);
    play.Device().recording = true;
    play.Step();
    play.Device().recording = false;
    return play.Playing();
}

}  // namespace gw::bench
