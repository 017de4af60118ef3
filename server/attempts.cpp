/*
 * Makes signed attempts, reads them back, and judges a finished run against its attempt and the
 * server's stamps. IssueAttempt draws the random values and AttemptText signs them; ReadAttempt
 * checks the form first and then the mac over the same bytes. JudgeFairPlay reads the attempt
 * again from the run's own facts, so the key must be the one that signed it. Nothing is stored
 * here.
 */
#include "server/attempts.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "online/protocol.h"
#include "runs/run_format.h"

namespace gw::scores {

namespace {

constexpr std::string_view kPrefix = "A1";
constexpr std::size_t kHexDigits = 16;
// Must stay even: MacOf turns half as many mac bytes into this many digits, 16 bytes for 32.
constexpr std::size_t kMacDigits = 32;
constexpr std::size_t kMostIssuedDigits = 12;  // seconds until the year 33658

std::string Hex64(std::uint64_t value) {
    char text[kHexDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Upper case is refused, so a value has one accepted spelling.
bool IsLowerHex(std::string_view text, std::size_t digits) {
    return text.size() == digits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string MacOf(const Secret& key, std::string_view signedPart) {
    const auto mac = key.Mac(signedPart);
    return Hex(mac.data(), kMacDigits / 2);
}

// Empty fields are kept: "A1..x" gives "A1", "" and "x", and an empty text gives one empty field.
// The views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t dot = text.find('.');
        fields.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return fields;
        text.remove_prefix(dot + 1);
    }
}

// "40.1 s"
std::string Seconds(std::int64_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(milliseconds) / 1000);
    return text;
}

}  // namespace

std::string AttemptText(const Secret& key, const Attempt& attempt) {
    const std::string signedPart = std::string(kPrefix) + '.' + attempt.id + '.' + Hex64(attempt.seed) + '.' +
                                   std::to_string(attempt.issued);
    return signedPart + '.' + MacOf(key, signedPart);
}

std::string IssueAttempt(const Secret& key, std::int64_t now) {
    std::array<std::uint64_t, 2> random{};
    // Id and seed come from one draw, and a zero seed draws both again.
    do {
        if (RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), sizeof random) != 1)
            throw std::runtime_error("no random bytes");
    } while (random[1] == 0);  // the game's generator never holds zero
    return AttemptText(key, {Hex64(random[0]), random[1], now});
}

// Each early return before the mac is compared leaves the status at its default, Malformed. Values
// are filled in only once the mac matches, so a forged attempt hands out no id or seed.
ReadAttemptResult ReadAttempt(const Secret& key, std::string_view text) {
    ReadAttemptResult result;
    const std::vector<std::string_view> f = Fields(text);
    // Leading zeros are refused in the issue time ("0" passes, "007" does not), which keeps it to
    // the form std::to_string writes. At most 12 digits also means the number fits 64 bits.
    if (f.size() != 5 || f[0] != kPrefix || !IsLowerHex(f[1], kHexDigits) || !IsLowerHex(f[2], kHexDigits) ||
        f[3].empty() || f[3].size() > kMostIssuedDigits ||
        f[3].find_first_not_of("0123456789") != std::string_view::npos ||
        (f[3].size() > 1 && f[3][0] == '0') || !IsLowerHex(f[4], kMacDigits))
        return result;
    std::int64_t issued = 0;
    const auto [end, error] = std::from_chars(f[3].data(), f[3].data() + f[3].size(), issued);
    if (error != std::errc() || end != f[3].data() + f[3].size()) return result;
    // Read where the game reads it.
    const std::optional<std::uint64_t> seed = protocol::AttemptSeed(text);
    if (!seed) return result;
    // The signed part is the text without its last 32 digits and the dot before them. The form
    // check above guarantees that length, so the subtraction cannot wrap.
    const std::string expected = MacOf(key, text.substr(0, text.size() - kMacDigits - 1));
    if (CRYPTO_memcmp(expected.data(), f[4].data(), kMacDigits) != 0) {
        result.status = AttemptStatus::Forged;
        return result;
    }
    result.status = AttemptStatus::Good;
    result.attempt = {std::string(f[1]), *seed, issued};
    return result;
}

// Both bounds are inclusive. Issued at 100000, an attempt can start from 99940 (60 s early) to
// 186400 (a day later); 99939 and 186401 are refused.
std::string AttemptAgeProblem(std::int64_t issued, std::int64_t now) {
    if (issued > now + kAttemptClockSkewSeconds) return "the attempt was issued in the future";
    if (now - issued > kAttemptLifetimeSeconds) return "the attempt expired: it was issued over a day ago";
    return {};
}

// The first problem found is the one reported. The checks on the run's own facts come first and
// hold for offline runs too; those on the seed and stamps need an attempt.
FairPlay JudgeFairPlay(const Secret& key, const RunFacts& facts, const AttemptStamps& stamps) {
    if (facts.flags & kRunNotForWorld) return {"not for the world table: a test hook shaped the game", false};
    if (facts.level != 1) return {"did not start at level 1", false};
    if (facts.longestPlainStep > kLongestPlainStepMilliseconds)
        return {"the clock jumped " + Seconds(facts.longestPlainStep) + " at frame " +
                    std::to_string(facts.longestPlainStepFrame) + " with its window shown",
                false};
    // The allowance grows with the levels played, so a long game is not refused for the sum of its
    // level builds.
    if (facts.stalledMilliseconds > kStallsPerLevelMilliseconds * facts.levelsPlayed)
        return {"the clock stalled " + Seconds(facts.stalledMilliseconds) +
                    " with its window shown, more than the builds of its " +
                    std::to_string(facts.levelsPlayed) + (facts.levelsPlayed == 1 ? " level" : " levels") +
                    " take",
                false};
    if (facts.attempt.empty()) return {{}, true};
    const ReadAttemptResult read = ReadAttempt(key, facts.attempt);
    if (read.status != AttemptStatus::Good) return {"its attempt is not one this server issued", false};
    // Ties the run to this attempt: a game played from another seed cannot use its stamps.
    if (facts.generator != read.attempt.seed) return {"not the attempt's seed", false};
    if (!stamps.started) return {"its attempt was never started", false};
    if (!stamps.ended) return {"its attempt never ended", false};
    // Both clocks of the run against the server's: the request that stamps
    // the start or the end takes a moment to arrive, and clocks drift.
    const std::int64_t between = *stamps.ended - *stamps.started;
    // Two seconds plus a fiftieth of the time between the stamps: 600000 ms allows 14000, so
    // 586000 to 614000 passes. An end stamped before the start adds nothing, which keeps the slack
    // from shrinking below 2000.
    const std::int64_t slack = 2000 + std::max<std::int64_t>(between, 0) / 50;
    // Each clock must agree by itself; one that fits does not excuse the other.
    for (const std::int64_t played : {facts.tickMilliseconds, facts.counterMilliseconds})
        if (std::llabs(played - between) > slack)
            return {"played at another speed than real time: " + Seconds(played) + " in the run, " +
                        Seconds(between) + " between its start and end",
                    false};
    return {};
}

}  // namespace gw::scores
