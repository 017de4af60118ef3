// At most N submissions a minute from one client: a bucket of N per client,
// refilled evenly over the minute (kept as the time the bucket is full
// again, so the sums are exact). IPv6 clients are counted per /64, the
// block one subscriber usually holds.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gw::scores {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute);

    // Takes one from the client's bucket; false when it is empty.
    bool Allow(const std::string& address, Clock::time_point now);

private:
    void ForgetFullBuckets(Clock::time_point now);

    Clock::duration interval_;  // what one submission costs
    Clock::duration capacity_;  // a full bucket: perMinute intervals
    std::mutex mutex_;
    std::unordered_map<std::string, Clock::time_point> fullAgain_;
    Clock::time_point lastSweep_{};
};

// The key a client is counted under: an IPv4 address (a v4-mapped IPv6
// one as its IPv4 address), or an IPv6 address's /64.
std::string ClientKey(const std::string& address);

// One text for one address: a v4-mapped IPv6 address as its IPv4 one, IPv6
// in its shortest form; anything else as it is.
std::string CanonicalAddress(const std::string& address);

// Whether `address` is the trusted proxy's (none when `proxy` is empty).
bool IsTrustedProxy(const std::string& proxy, const std::string& address);

}  // namespace gw::scores
