// One frame as the engine hands it to its render device: every quad in
// order, and where the scene light falls between them. Textures are the
// device's ids; their sizes are kept so a copy can tell scaled from unscaled.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/devices.h"

namespace gw::bench {

struct DrawOp {
    enum class Kind { Quad, Light };
    Kind kind = Kind::Quad;
    QuadDraw quad;              // Kind::Quad
    float r = 1, g = 1, b = 1;  // Kind::Light
};

struct DrawList {
    std::vector<DrawOp> ops;
    std::map<int, DeviceTexture> textures;  // every texture the ops use, by id
};

// Changes with any field of any op, so a generated program can tell whether
// it still draws the frame the game draws.
std::uint64_t Fingerprint(const DrawList& list);

}  // namespace gw::bench
