// Fixed-layout byte helpers for the data files, which are little-endian
// whatever the machine is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "storage/short_string.h"

namespace gw {

// Moves integers and short strings between byte spans and fields at offsets given by the caller,
// who must keep them in range, as nothing is checked here. The bytes B8 0B 00 00 read as 0x0BB8,
// which is 3000.
inline std::int32_t GetLittleI32(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint32_t v = std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                            std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

inline void PutLittleI32(std::span<std::uint8_t> bytes, std::size_t at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Takes up Capacity + 1 bytes. The length is copied as found, even above the capacity, because
// Text() limits it on use and writing back must give the same byte.
template <std::size_t Capacity>
void GetShortString(std::span<const std::uint8_t> bytes, std::size_t at, TShortString<Capacity>& out) {
    out.Length = bytes[at];
    for (std::size_t i = 0; i < Capacity; ++i) out.Chars[i] = static_cast<char>(bytes[at + 1 + i]);
}

template <std::size_t Capacity>
void PutShortString(std::span<std::uint8_t> bytes, std::size_t at, const TShortString<Capacity>& s) {
    bytes[at] = s.Length;
    for (std::size_t i = 0; i < Capacity; ++i) bytes[at + 1 + i] = static_cast<std::uint8_t>(s.Chars[i]);
}

}  // namespace gw
