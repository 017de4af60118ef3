/*
 * Encodes a picture record as an 8-bit RGBA PNG in memory. libpng pulls the pixels through a table
 * of row pointers and hands its output to a callback that appends to the result vector.
 */
#include <png.h>

#include <stdexcept>

#include "common/encode.h"

namespace gw::assetgen {
namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng needs a flush function of ours here: given null, it would fall back to its own, which
// treats the io pointer as a FILE.
void NoFlush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PictureRecord& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        throw std::runtime_error(picture.label + ": picture has no or inconsistent pixels");

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, as info is also null when png is; destroying a null png does nothing.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng: out of memory");
    }
    std::vector<std::uint8_t> out;
    // The rows point straight into the record's pixels, so the picture must stay unchanged until
    // the image is written.
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;

    // libpng reports errors by longjmp; nothing with a destructor is created
    // between here and the end of the encoding.
    if (setjmp(png_jmpbuf(png))) {
        // A libpng error lands here from any of the calls below, so this is where its structs are
        // released before the error becomes an exception.
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(picture.label + ": PNG encoding failed");
    }
    png_set_write_fn(png, &out, AppendToVector, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace gw::assetgen
