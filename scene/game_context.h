// The one context object: every long-lived object of a run lives here. The
// entry makes one; every test makes its own, with null devices and a manual
// clock. Constructors of the game's objects take what they need from it.
#pragma once

#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/game_paths.h"
#include "platform/shell.h"
#include "platform/window_system.h"
#include "scene/game_state.h"
#include "storage/data_files.h"
#include "storage/stored_data.h"

#include <cstdint>

namespace gw {

// The OS and engine services a run is given.
struct Services {
    Clock& clock;
    Engine& engine;
    const GamePaths& paths;
    Shell& shell;
    WindowSystem& windows;
};

// Flags shared by the frame loop and the screens that close the engine
// (the Keep Key, web links in full screen, the display-mode switch).
struct FrameLoopFlags {
    std::int32_t RestartPending = 0;       // 0 or -1
    std::uint8_t MinimizeWhileHidden = 0;  // set by web links in full screen
    std::uint8_t MessagesEnabled = 1;
    WindowId Window = 0;                   // the game window now open
};

class GameContext {
public:
    explicit GameContext(const Services& services);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    Clock& clock;
    Engine& engine;
    const GamePaths& paths;
    Shell& shell;
    WindowSystem& windows;

    StoredData Data;
    DataFiles Files;
    FrameLoopFlags Loop;

    std::uint8_t GameState = 0;  // TGameState
    std::uint8_t MenuMode = 0;
    bool OptionsModeChanged = false;  // the options screen's display-mode-changed flag
    int SceneConstructions = 0;       // how many initialise phases have built the scene
};

// Called by the frame loop in every initialise phase and every run phase.
void SceneConstruction(GameContext& game);
void FrameDispatch(GameContext& game);

}  // namespace gw
