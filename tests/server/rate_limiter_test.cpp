/*
 * Tests how submissions are limited per client and how an address is turned into that client. Time
 * is passed in to Allow, so minutes go by without waiting and the counts are exact. The later
 * tests cover the rules for addresses: which ones share a limit, when an address is the trusted
 * proxy, and that SourceHash groups addresses as the limit does.
 */
#include "server/rate_limiter.h"

#include <gtest/gtest.h>

#include "server/secret.h"

namespace gw::scores {
namespace {

using Clock = RateLimiter::Clock;
using std::chrono::seconds;

// A fixed instant that the tests add to, so no result depends on when they run.
const Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);

int AllowedOf(RateLimiter& limiter, const std::string& address, int tries, Clock::time_point at) {
    int allowed = 0;
    // Allow gives a bool, which adds 1 for each request let through.
    for (int i = 0; i < tries; ++i) allowed += limiter.Allow(address, at);
    return allowed;
}

TEST(RateLimiter, AMinutesWorthAtOnceThenNoMore) {
    RateLimiter limiter(30);
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.1", 40, kStart), 30);
}

TEST(RateLimiter, RefillsEvenlyOverTheMinute) {
    RateLimiter limiter(6);  // one every ten seconds
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.1", 6, kStart), 6);
    // After 9 of the 10 seconds only 0.9 of a request has come back. The refusal must not use up
    // that part, or the next check, one second later, would fail.
    EXPECT_FALSE(limiter.Allow("10.0.0.1", kStart + seconds(9)));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", kStart + seconds(10)));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", kStart + seconds(11)));
    // 589 seconds after the last check about 58 requests would have come back, but the store of
    // them is capped at 6.
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.1", 10, kStart + seconds(600)), 6)
        << "never more than a minute's worth";
}

TEST(RateLimiter, ClientsAreCountedApart) {
    RateLimiter limiter(2);
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.1", 5, kStart), 2);
    EXPECT_EQ(AllowedOf(limiter, "10.0.0.2", 5, kStart), 2);
}

TEST(RateLimiter, AnIpv6SubscriberIsOneClient) {
    RateLimiter limiter(2);
    // These addresses agree in their first 64 bits, 2001:db8:1:2, so the third is over the limit
    // of 2. The last differs in the fourth group and starts with a full allowance.
    EXPECT_TRUE(limiter.Allow("2001:db8:1:2::1", kStart));
    EXPECT_TRUE(limiter.Allow("2001:db8:1:2:ffff::9", kStart));
    EXPECT_FALSE(limiter.Allow("2001:db8:1:2::77", kStart));
    EXPECT_TRUE(limiter.Allow("2001:db8:1:3::1", kStart));
}

struct KeyCase {
    const char* address;
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.address;
}

class ClientKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ClientKeys, AreTheAddressOrItsSlash64) {
    EXPECT_EQ(ClientKey(GetParam().address), GetParam().key);
}

// A v4-mapped address counts as the IPv4 address inside it. Text that is no address comes back
// unchanged and so still serves as a key.
INSTANTIATE_TEST_SUITE_P(Addresses, ClientKeys,
                         ::testing::Values(KeyCase{"127.0.0.1", "127.0.0.1"},
                                           KeyCase{"::ffff:192.0.2.7", "192.0.2.7"},
                                           KeyCase{"2001:db8:aa:bb:1:2:3:4", "2001:db8:aa:bb::/64"},
                                           KeyCase{"::1", "::/64"},
                                           KeyCase{"not an address", "not an address"}));

// Behind nginx on a dual-stack listener the proxy arrives v4-mapped; it is
// still the proxy, and only the proxy's exact address is.
TEST(TrustedProxy, IsMatchedWhateverFormItArrivesIn) {
    struct Case {
        const char* proxy;
        const char* address;
        bool trusted;
    };
    // An empty proxy setting matches nobody, not even loopback.
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1", "::ffff:127.0.0.1", true},
        {"::ffff:127.0.0.1", "127.0.0.1", true},
        {"::1", "0:0:0:0:0:0:0:1", true},
        {"127.0.0.1", "127.0.0.2", false},
        {"2001:db8::1", "2001:db8::2", false},  // the same /64 is not the same proxy
        {"", "127.0.0.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTrustedProxy(c.proxy, c.address), c.trusted) << c.proxy << " / " << c.address;
}

TEST(SourceHash, IsTakenOnWhatTheRateLimitCounts) {
    // The key is random, so hashes can only be compared with each other, not with a fixed value.
    const Secret key = Secret::Random();
    EXPECT_EQ(SourceHash(key, "2001:db8:1:2::1"), SourceHash(key, "2001:db8:1:2:ffff::9"));
    EXPECT_NE(SourceHash(key, "2001:db8:1:2::1"), SourceHash(key, "2001:db8:1:3::1"));
    EXPECT_EQ(SourceHash(key, "::ffff:192.0.2.7"), SourceHash(key, "192.0.2.7"));
    EXPECT_NE(SourceHash(key, "192.0.2.7"), SourceHash(key, "192.0.2.8"));
}

}  // namespace
}  // namespace gw::scores
