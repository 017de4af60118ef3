// The quad mesh file: the DirectX text format's Mesh with its vertices,
// faces and texture coordinates. The game only ever draws flat quads, so
// what we keep is the mesh's extent in the plane and its texture window.
#pragma once

#include <optional>
#include <string_view>

namespace gw {

struct QuadMesh {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // engine units at scale 1
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;          // texture window
};

std::optional<QuadMesh> ParseMeshFile(std::string_view text);

}  // namespace gw
