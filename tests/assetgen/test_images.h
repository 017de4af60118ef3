// Readers the asset tests use to look into generated files, written apart
// from the generator's own writers so that the two check each other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gw::assetgen::test {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Entry `index` of a texture pack: the little-endian (offset, size) pair at
// 8 * index, then the bytes it points to. Nothing when it points outside.
std::optional<std::vector<std::uint8_t>> PackEntry(std::span<const std::uint8_t> pack, int index);

// The entries of a pack, read until the first entry's data begins.
int PackEntryCount(std::span<const std::uint8_t> pack);

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Width and height from a PNG's header (bytes 16..23), or from a JPEG's
// start-of-frame marker. Nothing for other bytes.
std::optional<Size> PictureSize(std::span<const std::uint8_t> bytes);

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }
};

// Decodes a PNG into RGBA; nothing when the bytes are not a PNG.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);

}  // namespace gw::assetgen::test
