// Writes a finished asset set into the game folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/asset_set.h"

namespace gw::assetgen {

// Empty when the path may be written: relative, '/' separated, no "." or ".."
// parts. Otherwise the reason.
std::string CheckAssetPath(const std::string& path);

// Throws when a path is bad or named twice (also when two names differ only
// in case, which would collide on other systems).
void CheckAssetPaths(const std::vector<AssetFile>& files);

// Writes every file below root, creating folders. Returns the bytes written.
std::uint64_t WriteAssetFiles(const std::vector<AssetFile>& files, const std::filesystem::path& root);

}  // namespace gw::assetgen
