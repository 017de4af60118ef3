#include <string_view>

#include "actors/actor_files.h"

namespace gw::assetgen {

// The 1.6 x 1.6 quad every sprite is drawn on, as a DirectX text mesh.
AssetFile BuildQuadMesh() {
    constexpr std::string_view kMesh =
        "xof 0303txt 0032\n"
        "Mesh Quad {\n"
        " 4;\n"
        " -0.8;0.8;0.0;,\n"
        " 0.8;0.8;0.0;,\n"
        " 0.8;-0.8;0.0;,\n"
        " -0.8;-0.8;0.0;;\n"
        " 2;\n"
        " 3;0,1,2;,\n"
        " 3;0,2,3;;\n"
        " MeshTextureCoords {\n"
        "  4;\n"
        "  0.0;0.0;,\n"
        "  1.0;0.0;,\n"
        "  1.0;1.0;,\n"
        "  0.0;1.0;;\n"
        " }\n"
        "}\n";
    return {"data/sprite.x", std::vector<std::uint8_t>(kMesh.begin(), kMesh.end())};
}

}  // namespace gw::assetgen
