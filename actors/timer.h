// The millisecond steps of animations, sounds and particles: a stored tick,
// and "more than the interval since it" against the tick count now.
#pragma once

#include <cstdint>

namespace gw {

class Timer {
public:
    void Start(std::uint32_t now) { start_ = now; }
    // Strictly more than `ms` since the start; the tick count may wrap.
    bool Passed(std::uint32_t now, std::uint32_t ms) const { return now - start_ > ms; }
    // Passed, and then started again at now.
    bool Lap(std::uint32_t now, std::uint32_t ms) {
        if (!Passed(now, ms)) return false;
        start_ = now;
        return true;
    }

    friend bool operator==(const Timer&, const Timer&) = default;

private:
    std::uint32_t start_ = 0;
};

}  // namespace gw
