/*
 * Finds a picture's size from its PNG or JPEG header without decoding it, so that other data can
 * be turned away before the device sees it. PNG keeps the size at a fixed place; JPEG needs a walk
 * over its segments.
 */
#include "engine/core/image_probe.h"

#include <cstring>

namespace gw {
namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}
int Be16(const std::uint8_t* p) {
    return p[0] << 8 | p[1];
}

std::optional<ImageSize> ProbeJpeg(std::span<const std::uint8_t> b) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        std::uint8_t marker = b[i + 1];
        // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        int length = Be16(&b[i + 2]);
        // C4, C8 and CC lie in the frame header range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return std::nullopt;
            ImageSize s{Be16(&b[i + 7]), Be16(&b[i + 5])};
            if (s.width == 0 || s.height == 0) return std::nullopt;
            return s;
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker: at 2 with length 16, the next
        // segment starts at 20.
        i += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ProbeImageSize(std::span<const std::uint8_t> b) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        ImageSize s{static_cast<int>(Be32(&b[16])), static_cast<int>(Be32(&b[20]))};
        // A size of 2^31 or more turns negative in the cast and is refused here.
        if (s.width <= 0 || s.height <= 0 || s.width > 16384 || s.height > 16384) return std::nullopt;
        return s;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return ProbeJpeg(b);
    return std::nullopt;
}

}  // namespace gw
