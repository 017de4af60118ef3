// An engine on null devices and a manual clock, in a temporary game folder.
#pragma once

#include "engine/engine.h"
#include "engine/null/null_devices.h"
#include "platform/clock.h"
#include "platform/game_paths.h"
#include "tests/support/test_files.h"

namespace gw::test {

class EngineWorld {
public:
    EngineWorld() : paths(dir.path()), devices(clock), engine(clock, paths, devices) {}

    TempGameDir dir;
    ManualClock clock;
    GamePaths paths;
    NullDeviceFactory devices;
    Engine engine;
};

}  // namespace gw::test
