// PNG and JPEG bytes as straight RGBA, for a device with no image library
// of the system's: the browser build decodes with stb_image (Debian's libstb-dev).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/devices.h"

namespace gw {

std::optional<ImageRGBA> DecodeImage(std::span<const std::uint8_t> encoded);

}  // namespace gw
