// The game's icon: a gravestone under a full moon, a zombie's hand clawing
// out of the earth beside it. Drawn once as vector paths, then rasterised at
// the desktop's sizes and written as SVG.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/asset_set.h"

namespace gw::assetgen {

// The sizes the desktop's icon theme asks for.
inline constexpr int kIconSizes[] = {48, 64, 128, 256};
// What the window shows as its own icon.
inline constexpr int kWindowIconSize = 128;

// Draws the icon into a square of `size` units from the origin.
void DrawIcon(cairo_t* cr, double size);

PictureRecord RasteriseIcon(int size);
std::vector<std::uint8_t> IconSvg();

}  // namespace gw::assetgen
