// A picture being drawn: an ARGB32 cairo surface of fixed size.
#pragma once

#include <cairo.h>

#include <string>

#include "common/asset_set.h"

namespace gw::assetgen {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixels as straight-alpha RGBA, labelled for the contact sheet.
    PictureRecord Finish(std::string label) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Makes a cairo image surface (premultiplied) from a record; the caller
// destroys it.
cairo_surface_t* SurfaceFromRecord(const PictureRecord& picture);

}  // namespace gw::assetgen
