/*
 * Converts virtual-screen pixels to engine units, eight pixels a unit, with (400, 300) at the
 * origin.
 */
#include "sprites/virtual_screen.h"

namespace gw {

void PlaceMesh(Engine& engine, std::int32_t mesh, float x, float y) {
    TVector3 location{(x - 400.0f) / 8.0f, (300.0f - y) / 8.0f, 1.0f};
    engine.iMeshLocationSet(mesh, &location);
}

void SizeMesh(Engine& engine, std::int32_t mesh, float width, float height) {
    // 256 pixels give scale 20, and 1.6 * 20 = 32 units = 256 / 8.
    engine.iMeshScaleSet(mesh, width * 20.0f / 256.0f, height * 20.0f / 256.0f, 1.0f);
}

}  // namespace gw
