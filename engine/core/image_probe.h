// The size of a PNG or JPEG picture without decoding it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace gw {

struct ImageSize {
    int width = 0, height = 0;
};

std::optional<ImageSize> ProbeImageSize(std::span<const std::uint8_t> bytes);

}  // namespace gw
