// An engine opened on null devices in a temporary game folder.
#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/null/null_devices.h"
#include "platform/clock.h"
#include "platform/game_paths.h"
#include "tests/support/engine_world.h"

namespace gw::test {

// Besides opening the engine, it offers short ways to a drawable quad, a texture and a rendered
// frame.
class EngineTest : public ::testing::Test, protected EngineWorld {
protected:
    // The quad mesh goes to disk first, as ShownQuad loads it by name.
    EngineTest() {
        dir.WriteQuadMesh();
        engine.i3ImpactOpen(1, 0);
    }

    std::int32_t ShownQuad(int priority, std::int32_t texture) {
        std::int32_t m = engine.iMeshCreate("data/sprite.x");
        engine.iMeshRenderPrioritySet(m, priority);
        engine.iMeshTextureSet(m, texture);
        engine.iMeshShow(m);
        return m;
    }
    // Textures made with the same id share one image.
    std::int32_t Texture(std::int32_t id, int w = 4, int h = 4) {
        Bytes png = MakePng(w, h);
        return engine.iTextureCreateFromMemory(png.data(), static_cast<std::int32_t>(png.size()), id);
    }
    // The reference is to the device's own list, which the next render changes.
    const std::vector<QuadDraw>& Frame() {
        engine.iRender();
        return devices.render->lastFrame;
    }
};

}  // namespace gw::test
