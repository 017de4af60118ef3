// What every fuzz target shares: the bytes as a span, a string view, or a
// fixed-size record cut or padded to its size.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace gw::fuzz {

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

template <std::size_t N>
std::array<std::uint8_t, N> Record(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, N> r{};
    std::copy_n(data, std::min(size, N), r.begin());
    return r;
}

// A property that must hold for every input; a failure is a finding.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace gw::fuzz
