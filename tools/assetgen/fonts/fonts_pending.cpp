// Placeholder until the fonts module lands; its owner deletes this file.
#include "common/asset_set.h"

namespace gw::assetgen {

void GenerateFonts(AssetSet&) {}

}  // namespace gw::assetgen
