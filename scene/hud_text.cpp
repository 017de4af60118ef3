/*
 * Turns the seconds left into clock text inside a fixed buffer.
 */
#include "scene/hud_text.h"

#include <cmath>
#include <cstdio>

namespace gw {

TimeText FormatTimeLeft(double timeLeft) {
    // trunc drops the fraction before the one is added: 59.4 becomes 59, then 60, shown as 01:00.
    const auto t = static_cast<std::int64_t>(std::trunc(timeLeft)) + 1;
    const std::int64_t minutes = t / 60;
    const std::int64_t seconds = t % 60;
    TimeText text;
    const int n = std::snprintf(text.chars.data(), text.chars.size(), "%s%lld:%s%lld",
                                minutes < 10 ? "0" : "", static_cast<long long>(minutes),
                                seconds < 10 ? "0" : "", static_cast<long long>(seconds));
    // snprintf returns the length it wanted, so a text cut short counts 23 characters.
    text.length = n < 0                                             ? 0
                  : static_cast<std::size_t>(n) < text.chars.size() ? static_cast<std::size_t>(n)
                                                                    : text.chars.size() - 1;
    return text;
}

}  // namespace gw
