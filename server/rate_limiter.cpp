/*
 * Brings addresses to one spelling and counts submissions per client by a single time in a map.
 * Allow holds the mutex throughout, so the sweep and the charge cannot interleave with another
 * thread's.
 */
#include "server/rate_limiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace gw::scores {

std::string CanonicalAddress(const std::string& address) {
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) return address;
    constexpr unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    char text[INET6_ADDRSTRLEN];
    if (std::memcmp(bytes.data(), kMappedPrefix, sizeof kMappedPrefix) == 0)
        return inet_ntop(AF_INET, bytes.data() + 12, text, sizeof text) ? text : address;
    return inet_ntop(AF_INET6, bytes.data(), text, sizeof text) ? text : address;
}

bool IsTrustedProxy(const std::string& proxy, const std::string& address) {
    return !proxy.empty() && CanonicalAddress(proxy) == CanonicalAddress(address);
}

std::string ClientKey(const std::string& address) {
    std::array<unsigned char, 16> bytes{};
    if (inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) return address;
    constexpr unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(bytes.data(), kMappedPrefix, sizeof kMappedPrefix) == 0) {
        char v4[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, bytes.data() + 12, v4, sizeof v4)) return v4;
        return address;
    }
    // Clears the low eight bytes, so 2001:db8:1:2::5 and 2001:db8:1:2::9 both become
    // 2001:db8:1:2::/64.
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    char v6[INET6_ADDRSTRLEN];
    if (!inet_ntop(AF_INET6, bytes.data(), v6, sizeof v6)) return address;
    return std::string(v6) + "/64";
}

// perMinute divides the minute, so it must be above zero.
RateLimiter::RateLimiter(int perMinute)
    : interval_(std::chrono::duration_cast<Clock::duration>(std::chrono::minutes(1)) / perMinute),
      capacity_(interval_ * perMinute) {}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
    if (now - lastSweep_ < std::chrono::minutes(1)) return;
    lastSweep_ = now;
    // Nothing is lost by dropping these: a client without an entry starts at now, which is a full
    // bucket too.
    std::erase_if(fullAgain_, [&](const auto& entry) { return entry.second <= now; });
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    ForgetFullBuckets(now);
    Clock::time_point& full = fullAgain_.try_emplace(ClientKey(address), now).first->second;
    // With 3 a minute an interval is 20 s: three calls at once move the time to 20, 40 and 60 s
    // ahead, and a fourth would reach 80 and is refused. A refusal leaves the time as it was.
    const Clock::time_point after = std::max(full, now) + interval_;
    if (after - now > capacity_) return false;
    full = after;
    return true;
}

}  // namespace gw::scores
