// The checker's answer as the server reads it back: what one side writes the
// other must find, whatever the message holds.
#include "runs/checker_answer.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// The digest starts with a zero digit, so the expected line shows that hex values are padded to 16
// digits.
const PlayedRun kPlayed{0x422a70faba0cb254ull, 2, 7, 12345, 4321, 0x0123456789abcdefull};
const CheckerIdentity kWho{0x00a0000000000001ull, "1.0.0"};

TEST(CheckerAnswer, AVerifiedRunNamesWhatItPlayedTo) {
    // The same call with a message in it writes "verified":false, as the message cases below
    // check.
    const std::string line = PlayedAnswer(kPlayed, "");
    EXPECT_EQ(line,
              "{\"verified\":true,\"version\":\"422a70faba0cb254\",\"type\":2,\"last_level\":7,"
              "\"score\":12345,\"frames\":4321,\"digest\":\"0123456789abcdef\"}\n");
    EXPECT_EQ(AnswerNumber(line, "type"), 2);
    EXPECT_EQ(AnswerNumber(line, "score"), 12345);
    EXPECT_EQ(AnswerNumber(line, "frames"), 4321);
    EXPECT_EQ(AnswerMessage(line), "");
}

// A server learns which simulation a checker plays from any refusal, its
// answer to an empty run among them.
TEST(CheckerAnswer, ARefusalNamesTheChecker) {
    const std::string line = RefusedAnswer("unreadable", "not a run", kWho);
    EXPECT_EQ(AnswerText(line, "checker"), "00a0000000000001");
    EXPECT_EQ(AnswerText(line, "game"), "1.0.0");
    EXPECT_EQ(AnswerText(line, "error"), "unreadable");
    EXPECT_EQ(AnswerText(line, "nothing"), "");
    // This game text holds quotes and what looks like a second checker, "ff". The reader must
    // still return the identity's own value, 1 padded to 16 digits.
    const std::string odd = RefusedAnswer("x", "y", {1, "2\"\",\"checker\":\"ff"});
    EXPECT_EQ(AnswerText(odd, "checker"), "0000000000000001") << odd;
}

struct MessageCase {
    const char* label;
    std::string message;
    std::string sent;  // as it stands in the line, escapes kept
};

class CheckerAnswerMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CheckerAnswerMessage, StaysOneLineAndIsReadBackWhole) {
    const MessageCase& c = GetParam();
    // Both writers get the same message, since both must escape it the same way.
    for (const std::string& line :
         {PlayedAnswer(kPlayed, c.message), RefusedAnswer("unreadable", c.message, kWho)}) {
        SCOPED_TRACE(line);
        // The first line end must be the last character, so a line end inside the message has to
        // be escaped.
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        EXPECT_NE(line.find("\"verified\":false"), std::string::npos);
        // The reader returns the text still escaped: it must step over \" without ending there,
        // but it does not undo it.
        EXPECT_EQ(AnswerMessage(line), c.sent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CheckerAnswerMessage,
    ::testing::Values(MessageCase{"Plain", "frame 300: its monsters differ",
                                  "frame 300: its monsters differ"},
                      MessageCase{"Quotes", "a \"quoted\" name", "a \\\"quoted\\\" name"},
                      MessageCase{"Backslash", "C:\\runs", "C:\\\\runs"},
                      MessageCase{"ControlCharacters", "one\ntwo\tthree", "one\\u000atwo\\u0009three"}),
    [](const auto& test) { return std::string(test.param.label); });

struct NumberCase {
    const char* label;
    const char* answer;
    // nullopt keeps "no readable number" apart from a real score of 0.
    std::optional<std::int64_t> score;
};

class CheckerAnswerNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CheckerAnswerNumber, IsReadOnlyWhenItIsThere) {
    EXPECT_EQ(AnswerNumber(GetParam().answer, "score"), GetParam().score);
}

// CutShort ends right after the colon, so the reader must not run past the text. TooLarge, about
// 1e20, is beyond the 9.2e18 that int64 holds and must be refused, not clamped or wrapped.
INSTANTIATE_TEST_SUITE_P(Answers, CheckerAnswerNumber,
                         ::testing::Values(NumberCase{"Missing", "{\"verified\":false}", std::nullopt},
                                           NumberCase{"NotANumber", "{\"score\":\"x\"}", std::nullopt},
                                           NumberCase{"CutShort", "{\"score\":", std::nullopt},
                                           NumberCase{"Negative", "{\"score\":-5}", -5},
                                           NumberCase{"TooLarge", "{\"score\":99999999999999999999}",
                                                      std::nullopt}),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
}  // namespace gw
