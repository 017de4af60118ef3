// The actors' picture tables: by facing (0 left, 1 right), then by frame,
// 1-based with index 0 unused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sprites/owned_handle.h"

namespace gw {

template <std::size_t Frames>
using FrameTable = std::array<std::array<OwnedTexture, Frames + 1>, 2>;

// The picture of a facing and frame; a frame outside the table gives no
// picture instead of reading past it.
template <std::size_t N>
std::int32_t FrameOf(const std::array<std::array<OwnedTexture, N>, 2>& table, std::uint8_t facing,
                     std::int32_t frame) {
    if (facing > 1 || frame < 1 || frame >= static_cast<std::int32_t>(N)) return 0;
    return table[facing][static_cast<std::size_t>(frame)];
}

}  // namespace gw
