/*
 * Fills one asset set with the module's output: the quad mesh is appended directly, then each
 * builder adds its own pack.
 */
#include "actors/actor_files.h"

namespace gw::assetgen {

void GenerateActorPictures(AssetSet& out) {
    out.files.push_back(BuildQuadMesh());
    BuildParticleClot(out);
    BuildHeroPack(out);
    BuildZombiePack(out);
    BuildSkeletonPack(out);
    BuildWitchPack(out);
    BuildPlatformPack(out);
    BuildGravePack(out);
    BuildBonusPack(out);
    BuildGameBackground(out);
    BuildDeathSplash(out);
}

}  // namespace gw::assetgen
