// Reading the hero's frame tables safely: a frame outside a table gives no
// picture instead of reading past it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gw {

template <std::size_t N>
std::int32_t At(const std::array<std::array<std::int32_t, N>, 2>& table, std::uint8_t facing,
                std::int32_t frame) {
    if (facing > 1 || frame < 1 || frame >= static_cast<std::int32_t>(N)) return 0;
    return table[facing][static_cast<std::size_t>(frame)];
}

}  // namespace gw
