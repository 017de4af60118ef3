// The HUD's texts, built without allocating: the frame runs them every time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gw {

// Characters of the value written in decimal, a minus sign included.
inline int DecimalLength(std::int32_t value) {
    std::int64_t v = value;
    int n = 1;
    if (v < 0) {
        ++n;
        v = -v;
    }
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

struct TimeText {
    std::array<char, 24> chars{};
    std::size_t length = 0;
    std::string_view view() const { return {chars.data(), length}; }
};

// "mm:ss" of the whole seconds left plus one, so a 180 s level starts at
// 03:01 and the last second shows 00:01.
TimeText FormatTimeLeft(double timeLeft);

}  // namespace gw
