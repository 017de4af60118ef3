// The two coordinate systems the game places its quads in: the 800 x 600
// virtual screen (pixels, y down) and game units (25 pixels a unit, origin at
// the screen centre, y up).
#pragma once

#include "engine/engine.h"

namespace gw {

// Shows the mesh's centre at virtual-screen pixel (x, y).
void PlaceMesh(Engine& engine, std::int32_t mesh, float x, float y);
// Makes the quad width x height pixels (the quad mesh is 1.6 engine units).
void SizeMesh(Engine& engine, std::int32_t mesh, float width, float height);

// Game units to virtual-screen pixels, computed in extended precision.
inline float GameToScreenX(double x) {
    return static_cast<float>((x + 16.0) / 32.0 * 800.0);
}
inline float GameToScreenY(double y) {
    return static_cast<float>((12.0 - y) / 24.0 * 600.0);
}

}  // namespace gw
