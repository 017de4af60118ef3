// Moonlit stone: blocks, cracks and moss shared by platforms and graves.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "common/palette.h"

namespace gw::assetgen {

// Fills a rectangle with staggered blocks (mortar lines over the current fill).
void StoneCourses(cairo_t* cr, double x, double y, double w, double h, double courseHeight, double blockWidth,
                  std::uint32_t seed);
// A jagged crack starting at (x, y) running roughly downwards.
void Crack(cairo_t* cr, double x, double y, double length, std::uint32_t seed);
// Tufts of moss or grass along a horizontal edge, hanging down (hang) or growing up.
void Moss(cairo_t* cr, double x0, double x1, double y, bool hang, std::uint32_t seed);

}  // namespace gw::assetgen
