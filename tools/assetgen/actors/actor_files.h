// The actor module's files, one builder each.
#pragma once

#include "common/asset_set.h"

namespace gw::assetgen {

AssetFile BuildQuadMesh();

// Each adds its pack (and the pictures in it) to the set.
void BuildHeroPack(AssetSet& out);
void BuildZombiePack(AssetSet& out);
void BuildWitchPack(AssetSet& out);
void BuildSkeletonPack(AssetSet& out);
void BuildPlatformPack(AssetSet& out);
void BuildGravePack(AssetSet& out);
void BuildBonusPack(AssetSet& out);
void BuildParticleClot(AssetSet& out);
void BuildGameBackground(AssetSet& out);
void BuildDeathSplash(AssetSet& out);

}  // namespace gw::assetgen
