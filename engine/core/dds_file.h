// Uncompressed 32-bit DDS images (the particle picture).
#pragma once

#include "engine/devices.h"

#include <optional>

namespace gw {

std::optional<ImageRGBA> ParseDds(std::span<const std::uint8_t> bytes);

}  // namespace gw
