#include "actors/actor_files.h"

namespace gw::assetgen {

void GenerateActorPictures(AssetSet& out) {
    out.files.push_back(BuildQuadMesh());
    BuildHeroPack(out);
}

}  // namespace gw::assetgen
