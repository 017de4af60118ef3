/*
 * Converts between cairo's premultiplied ARGB32 surfaces and the straight-alpha RGBA of picture
 * records. A Canvas owns a surface and its drawing context from construction to destruction;
 * drawing goes through the context, and Finish copies the pixels out without ending the canvas.
 * SurfaceFromRecord goes the other way.
 */
#include "common/canvas.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace gw::assetgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // cairo reports failure through an object in an error state, not a null pointer, so both are
    // asked for their status. They must be released here because the destructor doesn't run when a
    // constructor throws.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS || cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " canvas");
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

PictureRecord Canvas::Finish(std::string label) const {
    // A cairo context keeps its first error and ignores later drawing, so one check here covers
    // everything drawn through it.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(label + ": " + cairo_status_to_string(cairo_status(cr_)));
    cairo_surface_flush(surface_);
    PictureRecord out;
    out.label = std::move(label);
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            // ARGB32 is a 32-bit word in native byte order with alpha on top, so it is read whole
            // and taken apart by shifts.
            std::uint32_t p;
            std::memcpy(&p, row + x * 4, 4);
            const unsigned a = p >> 24;
            const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 becomes (16320 + 64) / 128
            // = 128. Colour under zero alpha is lost and comes out black.
            auto unpremultiply = [a](unsigned c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
            dst[x * 4 + 0] = static_cast<std::uint8_t>(unpremultiply(r));
            dst[x * 4 + 1] = static_cast<std::uint8_t>(unpremultiply(g));
            dst[x * 4 + 2] = static_cast<std::uint8_t>(unpremultiply(b));
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

cairo_surface_t* SurfaceFromRecord(const PictureRecord& picture) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* src =
                picture.rgba.data() + (static_cast<std::size_t>(y) * picture.width + x) * 4;
            const unsigned a = src[3];
            auto premultiply = [a](unsigned c) { return (c * a + 127) / 255; };
            const std::uint32_t p =
                (a << 24) | (premultiply(src[0]) << 16) | (premultiply(src[1]) << 8) | premultiply(src[2]);
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &p, 4);
        }
    }
    // cairo has to be told that the pixels were changed behind its back, or it may go on using
    // what it had cached.
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace gw::assetgen
