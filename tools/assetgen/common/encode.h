// File encoders shared by the picture modules: PNG, JPEG and the game's
// texture pack.
#pragma once

#include <cstdint>
#include <vector>

#include "common/asset_set.h"

namespace gw::assetgen {

// RGBA PNG; the same picture always gives the same bytes (no time stamp).
std::vector<std::uint8_t> EncodePng(const PictureRecord& picture);

// Baseline JPEG of the picture's colour (alpha ignored); quality 1..100.
std::vector<std::uint8_t> EncodeJpeg(const PictureRecord& picture, int quality);

// The texture pack: at offset 8*i two little-endian u32, the offset of entry
// i's data from the start of the file and its size; the data follows the table.
std::vector<std::uint8_t> BuildPack(const std::vector<std::vector<std::uint8_t>>& entries);

}  // namespace gw::assetgen
