/*
 * Runs real score submissions through a curl client against small local servers, and checks both
 * how each one ends and what the server received. A typical test sets the server's answers first,
 * then creates a ScoreSubmission, which starts work on its own thread, and waits in Await until
 * the outcome is no longer Running. Only then does it compare the server's records. A submission
 * asks for a p unless its result brings one, sends the packed result with it, and then uploads the
 * run if it was given one. The last tests use servers that refuse, stall or never answer.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "online/score_submission.h"
#include "tests/online/test_servers.h"

namespace gw::test {
namespace {

using Clock = std::chrono::steady_clock;
using Outcome = ScoreSubmission::Outcome;

const protocol::Result kResult{1, "Ann", 1500, "", "Wales"};

// Waits for the thread's outcome; the seconds it took.
double Await(const ScoreSubmission& s, Outcome& outcome) {
    // Polls every 5 ms and gives up after 30 s. On giving up the outcome is still Running, so the
    // caller's check fails instead of the test hanging.
    const auto start = Clock::now();
    while ((outcome = s.Poll()) == Outcome::Running && Clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(Submission, SendsThePackedResultWithTheServersValue) {
    FakeScoreServer server;
    auto client = MakeCurlHttpClient();
    // Locals are destroyed in reverse order, so the submission goes first, while the client it was
    // given and the server still exist.
    ScoreSubmission s(*client, server.Base(), kResult);
    Outcome outcome{};
    Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::Sent);
    const auto sent = server.Submissions();
    ASSERT_EQ(sent.size(), 1u);
    const auto payload = protocol::Unpack(sent[0]);
    ASSERT_TRUE(payload);
    // N7 comes from the server's default version answer, "OK|Gravewake|1|scores|N7|". Every other
    // field must arrive as it was given.
    protocol::Result expected = kResult;
    expected.nonce = "N7";
    EXPECT_EQ(protocol::ParsePayload(*payload), expected);
}

TEST(Submission, SendsTheRunOnceTheResultIsStoredAndOnlyThenCountsItSent) {
    // The length 6 is needed because the literal holds a zero byte: without it the string would
    // end after \x01. The run is 3006 bytes, and that zero byte would show up an upload handled as
    // a C string.
    const std::string run = std::string("GWRN\x01\x00", 6) + std::string(3000, '\x7f');
    // A new server for each status starts the counts at zero. The result itself is accepted every
    // time, so only the run's answer decides the outcome: 404, 409 and 413 end it after one
    // upload, 503 after three.
    for (const int runStatus : {200, 404, 409, 413, 503}) {
        FakeScoreServer server;
        server.runStatus = runStatus;
        auto client = MakeCurlHttpClient();
        ScoreSubmission s(*client, server.Base(), kResult, run);
        Outcome outcome{};
        Await(s, outcome);
        EXPECT_EQ(outcome, runStatus == 200 ? Outcome::Sent : Outcome::ConnectFailed) << runStatus;
        EXPECT_EQ(server.Submissions().size(), 1u) << runStatus;
        // A busy server's run goes again, with the same p, twice more.
        const auto runs = server.Runs();
        ASSERT_EQ(runs.size(), runStatus == 503 ? 3u : 1u) << runStatus;
        for (const auto& [p, body] : runs) {
            EXPECT_EQ(p, "N7");
            // Comparing inside EXPECT_TRUE keeps a failure from printing both 3006-byte strings.
            EXPECT_TRUE(body == run) << "the run arrived changed";
        }
    }
}

TEST(Submission, WithoutARunSendsTheTwoRequestsAlone) {
    FakeScoreServer server;
    auto client = MakeCurlHttpClient();
    ScoreSubmission s(*client, server.Base(), kResult);
    Outcome outcome{};
    Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::Sent);
    EXPECT_TRUE(server.Runs().empty());
}

TEST(Submission, NoRunIsSentForAResultTheServerRefused) {
    FakeScoreServer server;
    // The refusal's body is the plain "No", not the spent marker, so there is no second try with a
    // fresh p, and the run must be held back.
    server.submitStatus = 400;
    auto client = MakeCurlHttpClient();
    ScoreSubmission s(*client, server.Base(), kResult, "GWRN-run");
    Outcome outcome{};
    Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::ConnectFailed);
    EXPECT_TRUE(server.Runs().empty());
}

// One answer to the version request that must end the submission. The name becomes the test's
// suffix, so it has to be unique and made of letters and digits.
struct FailureCase {
    const char* name;
    int status;
    std::string body;
};

class FirstRequestFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FirstRequestFails, EndsInConnectFailedAndSendsNothing) {
    FakeScoreServer server;
    // versionStatus and versionBody are plain members read on the server's threads, so they are
    // set before the submission exists.
    server.versionStatus = GetParam().status;
    server.versionBody = GetParam().body;
    auto client = MakeCurlHttpClient();
    ScoreSubmission s(*client, server.Base(), kResult);
    Outcome outcome{};
    Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::ConnectFailed);
    // One request only: a failed version request is not repeated, unlike a result answered with
    // 500 or 503.
    EXPECT_EQ(server.VersionRequests(), 1);
    EXPECT_TRUE(server.Submissions().empty());
}

// The first two bodies are well formed, so the status alone must fail them. OneMebibyte starts
// with a good answer too, but at 25 + 1048576 bytes it must be refused for its length.
INSTANTIATE_TEST_SUITE_P(
    Answers, FirstRequestFails,
    ::testing::Values(FailureCase{"ServerError", 500, "OK|Gravewake|1|scores|N7|"},
                      FailureCase{"NotFound", 404, "OK|Gravewake|1|scores|N7|"},
                      FailureCase{"SmallOk", 200, "ok|Gravewake|1|scores|N7|"}, FailureCase{"Empty", 200, ""},
                      FailureCase{"OneMebibyte", 200,
                                  "OK|Gravewake|1|scores|N7|" + std::string(1 << 20, 'x')}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The result reached the server, which did not keep it (or never said):
// the player is told, and may try again, rather than told it was sent.
struct SecondAnswerCase {
    const char* name;
    int status;
    // The server records the submission but holds its answer until it is destroyed, so the
    // client's own time limit has to end the wait.
    bool silent;
    std::size_t tries;  // a server error may have stored it: sent again with the same p
};

class SecondRequestFails : public ::testing::TestWithParam<SecondAnswerCase> {};

TEST_P(SecondRequestFails, EndsInConnectFailed) {
    FakeScoreServer server;
    server.submitStatus = GetParam().status;
    server.submitSilent = GetParam().silent;
    // The total limit of 2 s is what ends the "Never" case.
    auto client = MakeCurlHttpClient({.connectSeconds = 5, .totalSeconds = 2});
    ScoreSubmission s(*client, server.Base(), kResult);
    Outcome outcome{};
    const double seconds = Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::ConnectFailed);
    const auto sent = server.Submissions();
    ASSERT_EQ(sent.size(), GetParam().tries);
    for (const std::string& inf : sent) EXPECT_EQ(inf, sent[0]) << "another p or result";
    // Allows 4 s for one try and a second more for each repeat, so 6 s for the cases with three
    // tries.
    EXPECT_LT(seconds, 4.0 + static_cast<double>(GetParam().tries - 1));
}

// Only the 5xx answers are repeated. 204 counts as a failure although it is a 2xx status, and 429
// is not tried again.
INSTANTIATE_TEST_SUITE_P(Answers, SecondRequestFails,
                         ::testing::Values(SecondAnswerCase{"BadRequest", 400, false, 1},
                                           SecondAnswerCase{"TooMany", 429, false, 1},
                                           SecondAnswerCase{"ServerError", 500, false, 3},
                                           SecondAnswerCase{"Unavailable", 503, false, 3},
                                           SecondAnswerCase{"NoContent", 204, false, 1},
                                           SecondAnswerCase{"Never", 200, true, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Told its p is spent (or expired), the submission asks for a fresh one and
// sends the result again with it; a p of an earlier try is used again.
TEST(Submission, AFreshPOnlyAfterTheServerSaysTheOldOneIsSpent) {
    FakeScoreServer server;
    server.numberedValues = true;
    server.submitStatus = 400;
    // The marker must be recognised with a line end after it. The string is not atomic, so it is
    // set before the first request.
    server.submitBody = std::string(protocol::kNonceSpent) + "\n";
    auto client = MakeCurlHttpClient();
    {
        // The block ends the first submission before the server's answers are changed for the
        // second.
        ScoreSubmission s(*client, server.Base(), kResult);
        Outcome outcome{};
        Await(s, outcome);
        EXPECT_EQ(outcome, Outcome::ConnectFailed);
    }
    // Three rounds, each refused as spent, use up N1, N2 and N3; then the submission gives up.
    EXPECT_EQ(server.VersionRequests(), 3);
    server.submitStatus = 200;
    protocol::Result again = kResult;
    again.nonce = "N9";
    ScoreSubmission s(*client, server.Base(), again);
    Outcome outcome{};
    Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::Sent);
    EXPECT_EQ(server.VersionRequests(), 3) << "a p was given; none is asked for";
    std::vector<std::string> ps;
    for (const std::string& inf : server.Submissions())
        ps.push_back(protocol::ParsePayload(*protocol::Unpack(inf))->nonce);
    EXPECT_EQ(ps, (std::vector<std::string>{"N1", "N2", "N3", "N9"}));
}

TEST(Submission, ABareOkStillSends) {
    FakeScoreServer server;
    server.versionBody = "OK";
    auto client = MakeCurlHttpClient();
    ScoreSubmission s(*client, server.Base(), kResult);
    Outcome outcome{};
    Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::Sent);
    // Stops the test here if nothing arrived, since the next line reads the first entry.
    ASSERT_EQ(server.Submissions().size(), 1u);
    // With no p in the server's answer, the payload still has the field, with nothing in it.
    EXPECT_NE(protocol::Unpack(server.Submissions()[0])->find("|p=|"), std::string::npos);
}

TEST(Submission, ARefusedConnectionFailsAtOnce) {
    auto client = MakeCurlHttpClient();
    ScoreSubmission s(*client, "http://127.0.0.1:" + std::to_string(ClosedPort()), kResult);
    Outcome outcome{};
    // Well under the five-second connect limit: a refusal must not be waited out.
    EXPECT_LT(Await(s, outcome), 2.0);
    EXPECT_EQ(outcome, Outcome::ConnectFailed);
}

TEST(Submission, AConnectionThatNeverCompletesGivesUpAfterFiveSeconds) {
    FullBacklogServer server;
    auto client = MakeCurlHttpClient();
    ScoreSubmission s(*client, server.Base(), kResult);
    Outcome outcome{};
    const double seconds = Await(s, outcome);
    EXPECT_EQ(outcome, Outcome::ConnectFailed);
    EXPECT_GE(seconds, 4.9);
    // Also rules out a second try, since two connects of five seconds would take about ten.
    EXPECT_LT(seconds, 7.0);
    std::printf("connect limit: gave up after %.2f s\n", seconds);
}

TEST(Submission, EndingTheGameStopsATransferUnderWay) {
    SilentServer server;
    auto client = MakeCurlHttpClient();
    auto s = std::make_unique<ScoreSubmission>(*client, server.Base(), kResult);
    // Gives the thread time to connect and start waiting for an answer, so that the reset below
    // interrupts a real transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(s->Poll(), Outcome::Running);
    const auto start = Clock::now();
    s.reset();  // stops and joins
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // If the destructor did not cancel the transfer, its join would last until the transfer's own
    // time limit.
    EXPECT_LT(seconds, 2.0);
    std::printf("a submission under way stopped in %.3f s\n", seconds);
}

}  // namespace
}  // namespace gw::test
