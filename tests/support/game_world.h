// The real game's context on null devices, a manual clock and a fake desktop,
// in a temporary game folder: the ground every game-level test stands on.
#pragma once

#include "platform/fake_window_system.h"
#include "platform/shell.h"
#include "scene/game_context.h"
#include "tests/support/engine_world.h"

namespace gw::test {

class GameWorld : public EngineWorld {
public:
    GameWorld() : game({clock, engine, paths, shell, windows}) {}

    FakeWindowSystem windows;
    RecordingShell shell;
    GameContext game;
};

}  // namespace gw::test
