// Uncompressed 32-bit DDS images (the particle picture).
#pragma once

#include <optional>

#include "engine/devices.h"

namespace gw {

std::optional<ImageRGBA> ParseDds(std::span<const std::uint8_t> bytes);

}  // namespace gw
