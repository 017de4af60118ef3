/*
 * Packs results with the protocol functions and has DecodeSubmission read them back, so that both
 * ends of the format are checked against each other. The parameterised cases compare whole
 * results; the single tests look at separate fields, a freshly issued nonce, the length cap and
 * the score limit.
 */
#include <gtest/gtest.h>

#include "server/nonce.h"
#include "server/submission.h"

namespace gw::scores {
namespace {

struct RoundTrip {
    const char* label;
    protocol::Result result;
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.label;
}

class GameToServer : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GameToServer, WhatTheGamePacksTheServerReadsBack) {
    const protocol::Result& sent = GetParam().result;
    const std::string packed = protocol::Pack(protocol::BuildPayload(sent));
    // DecodeSubmission returns an optional, and an empty one never equals a result, so a refusal
    // fails here too.
    EXPECT_EQ(DecodeSubmission(packed), sent) << packed;
}

INSTANTIATE_TEST_SUITE_P(
    Results, GameToServer,
    ::testing::Values(RoundTrip{"TheExample", {0, "Ann", 1500, "7", ""}},
                      RoundTrip{"TenLettersEach", {1, "Maximilian", 250, "a-1", "Luxembourg"}},
                      RoundTrip{"EmptyCountry", {2, "Bo", 75, "Z", ""}},
                      RoundTrip{"ScoreZero", {0, "Zed", 0, "0", "Wales"}},
                      RoundTrip{"TheHighestScore", {2, "Top", kMaxScore, "p", "Peru"}},
                      RoundTrip{"ALongestP",
                                {1, "Eve", 42, std::string(protocol::kMaxNonceLength, 'f'), "uk"}},
                      RoundTrip{"EmptyName", {0, "", 10, "q", "Chad"}}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST(Decoding, TheExampleResultComesBackWhole) {
    // Difficulty type 1, Ann, 1500, no country, p = 7.
    const std::optional<protocol::Result> r =
        DecodeSubmission(protocol::Pack(protocol::BuildPayload({0, "Ann", 1500, "7", ""})));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, 0);
    EXPECT_EQ(r->name, "Ann");
    EXPECT_EQ(r->score, 1500);
    EXPECT_EQ(r->nonce, "7");
    EXPECT_EQ(r->country, "");
}

TEST(Decoding, AValueThisServerHandsOutTravelsInThePayload) {
    const Secret key = Secret::Random();
    // The nonce is issued with a random key, so its text differs from run to run.
    const std::string p = Nonces(key, std::chrono::seconds(300)).Issue(UnixNow());
    const protocol::Result sent{1, "Ann", 1500, p, "Wales"};
    EXPECT_EQ(DecodeSubmission(protocol::Pack(protocol::BuildPayload(sent))), sent);
}

TEST(Decoding, TheLongestValidPackingFitsTheLengthCap) {
    // Ten letters of name, ten digits of score, ten letters of country and the longest nonce
    // together. Only the packed size is checked, not whether this score would be accepted.
    const protocol::Result longest{2, "Maximilian", 9'999'999'999,
                                   std::string(protocol::kMaxNonceLength, 'x'), "Luxembourg"};
    const std::string packed = protocol::Pack(protocol::BuildPayload(longest));
    EXPECT_LE(packed.size(), kMaxPackedLength);
}

TEST(Decoding, ScoresAboveTheLimitAreRefused) {
    // The limit itself still passes; one more is refused.
    EXPECT_TRUE(DecodeSubmission(protocol::Pack(protocol::BuildPayload({0, "Ann", kMaxScore, "7", ""}))));
    EXPECT_FALSE(
        DecodeSubmission(protocol::Pack(protocol::BuildPayload({0, "Ann", kMaxScore + 1, "7", ""}))));
}

}  // namespace
}  // namespace gw::scores
