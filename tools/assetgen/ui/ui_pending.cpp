// Placeholder until the ui module lands; its owner deletes this file.
#include "common/asset_set.h"

namespace gw::assetgen {

void GenerateInterfacePictures(AssetSet&) {}

}  // namespace gw::assetgen
