/*
 * Decodes an uncompressed 32-bit DDS picture into R, G, B, A bytes by reading the header in file
 * order, checking it, and splitting each pixel with the file's own channel masks, whatever order
 * they describe; data after the first width x height pixels is ignored.
 */
#include "engine/core/dds_file.h"

#include <bit>
#include <cstring>

#include "engine/core/byte_io.h"

namespace gw {
namespace {

// Scales a masked field to 0..255: mask 0xF800 shifts by 11 with a maximum of 31, so 31 becomes
// 255. A zero mask has no field to scale and would divide by zero, so it counts as full.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 255;
    int shift = std::countr_zero(mask);
    std::uint32_t max = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / max);
}

}  // namespace

std::optional<ImageRGBA> ParseDds(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    if (in.u32() != 0x20534444u) return std::nullopt;  // "DDS "
    if (in.u32() != 124) return std::nullopt;
    in.u32();  // flags
    std::uint32_t height = in.u32();
    std::uint32_t width = in.u32();
    // The pixel format lies 72 bytes into the header, which itself follows the 4-byte magic.
    in.seek(4 + 72);
    std::uint32_t pfSize = in.u32();
    std::uint32_t pfFlags = in.u32();
    in.u32();  // fourCC
    std::uint32_t bits = in.u32();
    std::uint32_t rMask = in.u32(), gMask = in.u32(), bMask = in.u32(), aMask = in.u32();
    constexpr std::uint32_t kRgb = 0x40, kAlpha = 0x1, kFourCC = 0x4;
    if (!in.ok() || pfSize != 32 || (pfFlags & kFourCC) || !(pfFlags & kRgb) || bits != 32)
        return std::nullopt;
    // The limits also bound the size taken below to 64 MiB, which fits a 32-bit size_t.
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return std::nullopt;
    in.seek(128);
    auto data = in.take(std::size_t(width) * height * 4);
    if (!in.ok()) return std::nullopt;
    ImageRGBA image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(data.size());
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        std::uint32_t p = std::uint32_t(data[i * 4]) | std::uint32_t(data[i * 4 + 1]) << 8 |
                          std::uint32_t(data[i * 4 + 2]) << 16 | std::uint32_t(data[i * 4 + 3]) << 24;
        image.pixels[i * 4 + 0] = Channel(p, rMask);
        image.pixels[i * 4 + 1] = Channel(p, gMask);
        image.pixels[i * 4 + 2] = Channel(p, bMask);
        image.pixels[i * 4 + 3] = (pfFlags & kAlpha) ? Channel(p, aMask) : 255;
    }
    return image;
}

}  // namespace gw
