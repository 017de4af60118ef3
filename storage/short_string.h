// Names and countries are stored the way the game wrote them on Windows: one
// length byte and a fixed run of 8-bit characters. The bytes after the text
// mean nothing but are carried along unchanged, so a file read and written
// again keeps every byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gw {

template <std::size_t Capacity>
struct TShortString {
    std::uint8_t Length = 0;
    std::array<char, Capacity> Chars{};

    // A damaged length byte above the capacity never reads past the characters.
    std::string_view Text() const { return {Chars.data(), std::min<std::size_t>(Length, Capacity)}; }

    // Cuts the text at the capacity; the characters after it keep what they held.
    void Assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), Capacity);
        Length = static_cast<std::uint8_t>(n);
        std::copy_n(text.data(), n, Chars.data());
    }

    friend bool operator==(const TShortString&, const TShortString&) = default;
};

}  // namespace gw
