/*
 * Checks the text formats exchanged with the score server, without a network. A result becomes a
 * payload through BuildPayload and then symbols through Pack; Unpack and ParsePayload take it back
 * and refuse malformed input. The remaining tests read the server's answers: whether one is OK,
 * its nonce, an attempt and the seed inside that attempt.
 */
#include "online/protocol.h"

#include <gtest/gtest.h>

namespace gw::protocol {
namespace {

TEST(Protocol, ThePayloadOfAnExampleResult) {
    const Result r{0, "Ann", 1500, "7", ""};
    const std::string payload = BuildPayload(r);
    // These pieces come to 44 characters, so one '0' pads the payload to 45, and packing turns 45
    // bytes of 8 bits into 72 symbols of 5 bits.
    const std::string pieces =
        std::string("type=0|name=Ann|score=1500|key=") + kKeyCharacter + "|p=7|add=|z=";
    ASSERT_EQ(payload.substr(0, pieces.size()), pieces);
    EXPECT_EQ(payload.size() % 5, 0u);
    EXPECT_EQ(payload.find_first_not_of('0', pieces.size()), std::string::npos) << "padding with '0' only";
    EXPECT_LT(payload.size() - pieces.size(), 5u);
    const std::string packed = Pack(payload);
    EXPECT_EQ(packed.size(), payload.size() * 8 / 5);
    EXPECT_EQ(packed.find_first_not_of(kAlphabet), std::string::npos);
}

TEST(Protocol, PackingIsFiveBitsASymbolMostSignificantFirst) {
    // "AAAAA" is 01000001 x5: 01000 00101 00000 10100 00010 10000 01010 00001.
    const unsigned expected[] = {8, 5, 0, 20, 2, 16, 10, 1};
    const std::string packed = Pack("AAAAA");
    ASSERT_EQ(packed.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(packed[i], kAlphabet[expected[i]]) << i;
}

TEST(Protocol, TheAlphabetHas32DistinctSymbolsOf23CapitalsAnd9Digits) {
    int letters = 0, digits = 0;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // find gives the first place a symbol occurs, so a repeated symbol yields an earlier index
        // than i.
        EXPECT_EQ(kAlphabet.find(kAlphabet[i]), i) << "repeated " << kAlphabet[i];
        letters += kAlphabet[i] >= 'A' && kAlphabet[i] <= 'Z';
        digits += kAlphabet[i] >= '0' && kAlphabet[i] <= '9';
    }
    EXPECT_EQ(letters, 23);
    EXPECT_EQ(digits, 9);
}

// One answer with what IsOk and NonceOf should make of it. The two are judged separately:
// "ok|a|b|c|d|e" is not OK, yet its nonce is still "d".
struct AnswerCase {
    const char* answer;
    bool ok;
    const char* nonce;
};

class FirstAnswer : public ::testing::TestWithParam<AnswerCase> {};

// Pieces are counted from one, with OK as the first. The fifth counts only when another '|' closes
// it: "OK|a|b|c|d|" gives "d", but "OK|a|b|c|d" gives an empty nonce.
TEST_P(FirstAnswer, OkAndTheFifthPiece) {
    EXPECT_EQ(IsOk(GetParam().answer), GetParam().ok);
    EXPECT_EQ(NonceOf(GetParam().answer), GetParam().nonce);
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstAnswer,
                         ::testing::Values(AnswerCase{"OK|a|b|c|d|e", true, "d"},
                                           AnswerCase{"OK|a|b|c|d|", true, "d"},
                                           AnswerCase{"OK|a|b|c|d", true, ""}, AnswerCase{"OK", true, ""},
                                           AnswerCase{"ok|a|b|c|d|e", false, "d"},
                                           AnswerCase{"Ok", false, ""}, AnswerCase{"O", false, ""},
                                           AnswerCase{"", false, ""}));

// Covers the three types, empty and ten-letter names, a zero score and a 64-character nonce. The
// padding after "z=" must not end up in a field, or the results would differ.
TEST(Protocol, ResultsSurviveTheRoundTrip) {
    const Result results[] = {
        {0, "Ann", 1500, "7", ""},
        {1, "Maximilian", 0, "abc-123", "Luxembourg"},  // ten letters each, sent whole
        {2, "", 9999999, "N", "X"},
        {2, "aBc", 42, "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", "uk"},
    };
    for (const Result& r : results) {
        const std::optional<std::string> payload = Unpack(Pack(BuildPayload(r)));
        ASSERT_TRUE(payload) << r.name;
        EXPECT_EQ(ParsePayload(*payload), r) << *payload;
    }
}

TEST(Protocol, StrictDecodingRefusesAnythingElse) {
    // A string rather than a char, so that adding it to the literals below joins text instead of
    // moving a pointer.
    const std::string key(1, kKeyCharacter);
    // The unaltered payload must be accepted first; otherwise the refusals below would prove
    // nothing.
    const std::string good = BuildPayload({0, "Ann", 1500, "7", ""});
    EXPECT_TRUE(ParsePayload(good));
    // Each entry breaks one rule: the type, the letters or length of the name, the form of the
    // score, the key, an empty p or one with a space, the order of fields, or the padding. The
    // last adds five zeros to a payload already padded, so its length is still a multiple of five.
    const std::string bad[] = {
        "type=3|name=Ann|score=1|key=" + key + "|p=7|add=|z=",
        "type=0|name=Ann1|score=1|key=" + key + "|p=7|add=|z=",
        "type=0|name=<b>|score=1|key=" + key + "|p=7|add=|z=",
        "type=0|name=Elevenletter|score=1|key=" + key + "|p=7|add=|z=",
        "type=0|name=Ann|score=-1|key=" + key + "|p=7|add=|z=",
        "type=0|name=Ann|score=012|key=" + key + "|p=7|add=|z=",
        "type=0|name=Ann|score=1|key=?|p=7|add=|z=",
        "type=0|name=Ann|score=1|key=" + key + "|p=|add=|z=",
        "type=0|name=Ann|score=1|key=" + key + "|p=a b|add=|z=",
        "type=0|score=1|name=Ann|key=" + key + "|p=7|add=|z=",
        "type=0|name=Ann|score=1|key=" + key + "|p=7|add=|z=0x",
        good + "00000",
    };
    // Taken by value because it is padded here. With the length made right, a refusal must come
    // from the content.
    for (std::string text : bad) {
        while (text.size() % 5 != 0) text += '0';
        EXPECT_FALSE(ParsePayload(text)) << text;
    }
    // Dropping five characters keeps a valid length but cuts off "z=", so the missing end is what
    // is refused.
    EXPECT_FALSE(ParsePayload(good.substr(0, good.size() - 5)));
    EXPECT_FALSE(Unpack(""));
    // One symbol less leaves 71, which is not a whole number of eight-symbol groups.
    EXPECT_FALSE(Unpack(Pack(good).substr(1)));
    EXPECT_FALSE(Unpack(std::string(8, '0')));  // '0' is not a symbol
}

}  // namespace
}  // namespace gw::protocol

namespace gw::protocol {
namespace {

// The seed must be exactly 16 lowercase hex digits, not zero, and followed by another dot. The
// other fields are not examined here, as "x" and "y" pass. The row of sixteen f's shows that the
// full 64 bits are kept.
TEST(Protocol, AnAttemptsSeedIsItsThirdField) {
    struct Case {
        const char* attempt;
        std::optional<std::uint64_t> seed;
    };
    const Case cases[] = {
        {"A1.0123456789abcdef.00000000deadbeef.1700000000.0123456789abcdef", 0xdeadbeefull},
        {"A1.x.ffffffffffffffff.1.y", 0xffffffffffffffffull},
        {"A1.x.0000000000000000.1.y", std::nullopt},  // a generator state no game starts from
        {"A1.x.00000000DEADBEEF.1.y", std::nullopt},  // the server writes lowercase only
        {"A1.x.00000000deadbee.1.y", std::nullopt},   // 15 digits
        {"A1.x.00000000deadbeef0.1.y", std::nullopt},
        {"A1.x.00000000deadbeeg.1.y", std::nullopt},
        {"A1.x.00000000deadbeef", std::nullopt},  // nothing after it
        {"A1.x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AttemptSeed(c.attempt), c.seed) << c.attempt;
}

// The attempt is what follows "OK|", without the line end. Another opening, a missing '|' or a
// text one character over the limit gives an empty string; an overlong attempt is not shortened to
// fit.
TEST(Protocol, TheAttemptOfAnAnswer) {
    EXPECT_EQ(AttemptOf("OK|A1.b.c\n"), "A1.b.c");
    EXPECT_EQ(AttemptOf("OK|"), "");
    EXPECT_EQ(AttemptOf("OK"), "");
    EXPECT_EQ(AttemptOf("No|A1.b.c"), "");
    EXPECT_EQ(AttemptOf("OK|" + std::string(kMaxAttemptLength + 1, 'a')), "");
}

}  // namespace
}  // namespace gw::protocol
