/*
 * Checks the values a server issues with its version answer and the keys behind them. A value is
 * issued at a fixed time, then checked at another time, after a change to its text, or under
 * another key, and must come out as valid, expired or forged. Other tests cover the value's fit
 * with the protocol, the refusal of bad key files and the freshness of random keys.
 */
#include "server/nonce.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "online/protocol.h"
#include "tests/server/temp_dir.h"

namespace gw::scores {
namespace {

// Time is passed in as a number to both Issue and Check, so these tests need neither sleeps nor
// the real clock.
constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::chrono::seconds kLifetime{300};

struct AgeCase {
    const char* label;
    std::int64_t age;  // seconds between issue and check
    NonceCheck expected;
};

void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << c.label;
}

class NonceAge : public ::testing::TestWithParam<AgeCase> {};

TEST_P(NonceAge, GoodForItsLifetimeOnly) {
    const Secret key = Secret::Random();
    const Nonces nonces(key, kLifetime);
    EXPECT_EQ(nonces.Check(nonces.Issue(kNow), kNow + GetParam().age), GetParam().expected);
}

// Both edges are inclusive: 300 s is still valid and 301 is expired, and a value from up to 60 s
// in the future is accepted, which leaves room for servers whose clocks differ. Beyond that it
// counts as forged, not expired.
INSTANTIATE_TEST_SUITE_P(Ages, NonceAge,
                         ::testing::Values(AgeCase{"AtOnce", 0, NonceCheck::Valid},
                                           AgeCase{"AtTheLastSecond", 300, NonceCheck::Valid},
                                           AgeCase{"ASecondLate", 301, NonceCheck::Expired},
                                           AgeCase{"ADayLate", 86400, NonceCheck::Expired},
                                           AgeCase{"FromAClockAMinuteAhead", -60, NonceCheck::Valid},
                                           AgeCase{"FromTooFarAhead", -61, NonceCheck::Forged}),
                         [](const auto& tc) { return std::string(tc.param.label); });

TEST(Nonce, FitsTheProtocolAndIsNeverTheSameTwice) {
    const Secret key = Secret::Random();
    const Nonces nonces(key, kLifetime);
    // Both values are issued for the same second under the same key, so only their random part can
    // make them differ.
    const std::string a = nonces.Issue(kNow);
    const std::string b = nonces.Issue(kNow);
    EXPECT_NE(a, b);
    EXPECT_LE(a.size(), protocol::kMaxNonceLength);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef-"), std::string::npos) << a;
    // The value must also survive being built into a payload and parsed again, or no game could
    // send it back.
    EXPECT_TRUE(protocol::ParsePayload(protocol::BuildPayload({0, "Ann", 1, a, ""}))) << a;
}

// `change` gets a freshly issued value and returns the altered one. It is a plain function
// pointer, so the lambdas below cannot capture anything.
struct Tampering {
    const char* label;
    std::string (*change)(std::string p);
};

void PrintTo(const Tampering& c, std::ostream* os) {
    *os << c.label;
}

class TamperedNonce : public ::testing::TestWithParam<Tampering> {};

TEST_P(TamperedNonce, IsForged) {
    const Secret key = Secret::Random();
    const Nonces nonces(key, kLifetime);
    const std::string p = GetParam().change(nonces.Issue(kNow));
    EXPECT_EQ(nonces.Check(p, kNow), NonceCheck::Forged) << p;
}

// The result differs from the input for every character: '0' becomes '1' and anything else becomes
// '0'.
std::string FlipHex(char c) {
    return std::string(1, c == '0' ? '1' : '0');
}

// The same value, issued a second later by its own account.
std::string LaterTime(std::string p) {
    // The text before the first dash is read as hexadecimal and raised by one, so 6553f100 becomes
    // 6553f101. The other pieces stay as they were and no longer match the time.
    const std::size_t dash = p.find('-');
    char later[32];
    std::snprintf(later, sizeof later, "%llx", std::stoull(p.substr(0, dash), nullptr, 16) + 1);
    return later + p.substr(dash);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TamperedNonce,
    ::testing::Values(Tampering{"LastMacDigit",
                                [](std::string p) { return p.substr(0, p.size() - 1) + FlipHex(p.back()); }},
                      Tampering{"TimeMadeLater", LaterTime},
                      Tampering{"RandomPart",
                                [](std::string p) {
                                    // The first random digit becomes 'a', or 'b' if it was 'a'
                                    // already. It so always changes and is still a hex digit,
                                    // which leaves the format intact.
                                    const std::size_t i = p.find('-') + 1;
                                    p[i] = p[i] == 'a' ? 'b' : 'a';
                                    return p;
                                }},
                      Tampering{"UpperCase",
                                [](std::string p) {
                                    // The hex digits keep their numeric value, so this fails only
                                    // if the check is strict about the text. kNow is 6553f100 in
                                    // hexadecimal, so there is always a letter to change.
                                    for (char& c : p)
                                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                    return p;
                                }},
                      Tampering{"MacCut", [](std::string p) { return p.substr(0, p.size() - 2); }},
                      Tampering{"MacDropped", [](std::string p) { return p.substr(0, p.rfind('-')); }},
                      Tampering{"ExtraPiece", [](std::string p) { return p + "-00"; }},
                      Tampering{"Empty", [](std::string) { return std::string(); }},
                      Tampering{"AGuess", [](std::string) { return std::string("7"); }},
                      Tampering{"DashesOnly", [](std::string) { return std::string("--"); }}),
    [](const auto& tc) { return std::string(tc.param.label); });

// The value is well formed and fresh, and is refused for its key alone.
TEST(Nonce, AnotherKeysValueIsForged) {
    const Secret mine = Secret::Random();
    const Secret theirs = Secret::Random();
    EXPECT_EQ(Nonces(mine, kLifetime).Check(Nonces(theirs, kLifetime).Issue(kNow), kNow), NonceCheck::Forged);
}

TEST(Nonce, TheSameKeyFileGivesTheSameKey) {
    // Several servers sharing a database share the file, and so each other's values.
    test::TempDir dir;
    const std::string path = test::WriteSecretFile(dir);
    const Secret first = Secret::FromFile(path);
    const Secret second = Secret::FromFile(path);
    // Issued through one reading of the file and checked through the other, as two servers would
    // do.
    EXPECT_EQ(Nonces(second, kLifetime).Check(Nonces(first, kLifetime).Issue(kNow), kNow), NonceCheck::Valid);
}

struct SecretFileCase {
    const char* label;
    std::string contents;  // empty: no file at all
};

void PrintTo(const SecretFileCase& c, std::ostream* os) {
    *os << c.label;
}

class BadSecretFile : public ::testing::TestWithParam<SecretFileCase> {};

// The error must name the file, so that an operator can find it, but must not put the secret into
// a log.
TEST_P(BadSecretFile, IsRefusedWithoutShowingItsContents) {
    test::TempDir dir;
    const std::string path = dir.File("secret");
    if (!GetParam().contents.empty()) std::ofstream(path, std::ios::binary) << GetParam().contents;
    try {
        Secret::FromFile(path);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        if (!GetParam().contents.empty()) {
            // Looks for the first eight characters only, "shortsec" for the short file, so a
            // message that quotes just the start of the secret fails too.
            EXPECT_EQ(message.find(GetParam().contents.substr(0, 8)), std::string::npos) << message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSecretFile,
                         ::testing::Values(SecretFileCase{"Missing", ""},
                                           SecretFileCase{"TooShort", "shortsecret"},
                                           SecretFileCase{"TooLong", std::string(4097, 'k')}),
                         [](const auto& tc) { return std::string(tc.param.label); });

TEST(Secret, RandomKeysAreFreshEachTime) {
    const Secret a = Secret::Random();
    const Secret b = Secret::Random();
    // 32 bytes are 256 bits, so two random keys that match in full would mean a generator that
    // repeats itself, not chance.
    ASSERT_EQ(a.Bytes().size(), 32u);
    EXPECT_FALSE(std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin()));
}

}  // namespace
}  // namespace gw::scores
