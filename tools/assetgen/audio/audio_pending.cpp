// Placeholder until the audio module lands; its owner deletes this file.
#include "common/asset_set.h"

namespace gw::assetgen {

void GenerateSounds(AssetSet&) {}

}  // namespace gw::assetgen
