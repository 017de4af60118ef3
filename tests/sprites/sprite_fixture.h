// An engine on null devices in a temporary game folder that holds the quad
// mesh, for the sprite layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/null/null_devices.h"
#include "platform/clock.h"
#include "platform/game_paths.h"
#include "tests/support/engine_world.h"
#include "tests/support/test_files.h"

namespace gw::test {

class SpriteTest : public ::testing::Test, protected EngineWorld {
protected:
    SpriteTest() {
        dir.WriteQuadMesh();
        engine.i3ImpactOpen(1, 0);
    }

    void WriteData(const std::string& name, const Bytes& bytes) const {
        WriteFile(dir.path() / "data" / name, bytes);
    }
    int LiveTextures() const { return engine.GetStats().textures; }
    const std::vector<QuadDraw>& Frame() {
        engine.iRender();
        return devices.render->lastFrame;
    }
};

}  // namespace gw::test
