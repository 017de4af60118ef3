/*
 * Reads generated assets back from plain byte spans for the asset tests. Files load whole into
 * memory; pack entries are then cut out through the offset table at the front, and picture sizes
 * come from header bytes alone, without decoding. Full pixel decoding goes through libpng. Except
 * for a failed file read, which gives an empty vector, and the entry count, which gives 0, bad
 * input yields an empty optional.
 */
#include "test_images.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace gw::assetgen::test {
namespace {

// The caller must make sure that at + 3 lies inside the span. Each byte is widened before its
// shift so that the top one cannot overflow a signed int.
std::uint32_t U32le(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint32_t U32be(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           std::uint32_t(b[at + 3]);
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::vector<std::uint8_t>> PackEntry(std::span<const std::uint8_t> pack, int index) {
    const std::size_t at = std::size_t(index) * 8;
    if (index < 0 || at + 8 > pack.size()) return std::nullopt;
    // Held in 64 bits so that the sum of two 32-bit values cannot wrap and slip past the bounds
    // check.
    const std::uint64_t offset = U32le(pack, at), size = U32le(pack, at + 4);
    if (offset + size > pack.size()) return std::nullopt;
    return std::vector<std::uint8_t>(pack.begin() + std::ptrdiff_t(offset),
                                     pack.begin() + std::ptrdiff_t(offset + size));
}

int PackEntryCount(std::span<const std::uint8_t> pack) {
    if (pack.size() < 8) return 0;
    // The table ends where the first entry's data begins, so that offset gives the count: 448
    // means 448 / 8 = 56 entries.
    const std::uint32_t firstData = U32le(pack, 0);
    if (firstData % 8 != 0 || firstData > pack.size()) return 0;
    return int(firstData / 8);
}

std::optional<Size> PictureSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return Size{int(U32be(bytes, 16)), int(U32be(bytes, 20))};
    if (bytes.size() >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8) {
        // Walk the JPEG markers to the first start-of-frame.
        std::size_t at = 2;
        // Nine bytes are read from each segment, up to at + 8, and the condition keeps them in
        // range.
        while (at + 9 < bytes.size() && bytes[at] == 0xff) {
            const std::uint8_t marker = bytes[at + 1];
            const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
            // A frame header stores the height before the width, so the width is read from the
            // later pair.
            if (marker >= 0xc0 && marker <= 0xc3)
                return Size{int(bytes[at + 7]) << 8 | bytes[at + 8], int(bytes[at + 5]) << 8 | bytes[at + 6]};
            // The length counts its own two bytes but not the two marker bytes: a segment at 2
            // with length 16 is followed by one at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // The format must be set before PNG_IMAGE_SIZE, which uses it to work out the buffer size,
    // here four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows from the top down, the layout Image::At relies
    // on.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace gw::assetgen::test
