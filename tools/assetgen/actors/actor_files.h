// The actor module's files, one builder each.
#pragma once

#include "common/asset_set.h"

namespace gw::assetgen {

AssetFile BuildQuadMesh();

}  // namespace gw::assetgen
