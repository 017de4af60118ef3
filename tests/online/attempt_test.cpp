// The attempts asked for in the background: one at a time, each given to one
// game, the start and end of that game told in order; a server that refuses
// or says nothing leaves the game without one, never waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/attempt_service.h"
#include "online/protocol.h"
#include "tests/online/test_servers.h"

namespace gw::test {
namespace {

// The two attempts differ in their second, third and fourth fields, so a test can tell which one
// it was given.
const std::string kFirst = "A1.0123456789abcdef.00000000deadbeef.1700000000.0123456789abcdef0123456789abcdef";
const std::string kSecond =
    "A1.1123456789abcdef.00000000feedface.1700000001.0123456789abcdef0123456789abcdef";

// What Take gives within a few seconds; empty when nothing came.
std::string AwaitAttempt(AttemptService& service) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        // Take hands the attempt over as well as asking for it, so a result must be returned at
        // once; another call would not give it again.
        if (std::string a = service.Take(); !a.empty()) return a;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Empty is also what Take gives when it has nothing, so a wait that ran out fails the caller's
    // comparison with the expected attempt.
    return {};
}

// Returns whatever has arrived once count is reached or ten seconds have passed. Too few stamps,
// or extra ones already there, then fail the caller's comparison of the whole list.
std::vector<std::string> AwaitStamps(FakeScoreServer& server, std::size_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Stamps().size() < count && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return server.Stamps();
}

// The server has two attempts ready, so a second request caused by the repeated Prepare would show
// in the request count. Once the first attempt is taken, Prepare asks again and the second one
// comes.
TEST(Attempts, OneIsAskedForAtATimeAndGivenOnce) {
    FakeScoreServer server;
    server.attempts = {kFirst, kSecond};
    AttemptService service(MakeCurlHttpClient(), server.Base());
    EXPECT_EQ(service.Take(), "") << "given before it was asked for";
    service.Prepare();
    service.Prepare();  // on its way already
    EXPECT_EQ(AwaitAttempt(service), kFirst);
    EXPECT_EQ(service.Take(), "") << "an attempt was given twice";
    EXPECT_EQ(server.AttemptRequests(), 1);
    service.Prepare();
    EXPECT_EQ(AwaitAttempt(service), kSecond);
    EXPECT_EQ(server.AttemptRequests(), 2);
}

TEST(Attempts, AReadyAttemptIsKeptUntilAGameTakesIt) {
    FakeScoreServer server;
    server.attempts = {kFirst, kSecond};
    AttemptService service(MakeCurlHttpClient(), server.Base());
    service.Prepare();
    // Waits on the server's request count instead of calling Take, which would use up the attempt
    // that this test needs to stay ready.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.AttemptRequests() < 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The count shows that the request arrived, not that the answer is back. The pause gives the
    // answer time to reach the service; otherwise the next Prepare might meet a request still
    // under way, which is the previous test's case.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    service.Prepare();  // the menu opened again: the attempt that came is used
    EXPECT_EQ(AwaitAttempt(service), kFirst);
    EXPECT_EQ(server.AttemptRequests(), 1);
}

TEST(Attempts, TheStartAndEndOfItsGameAreToldInOrder) {
    FakeScoreServer server;
    AttemptService service(MakeCurlHttpClient(), server.Base());
    // Both calls are made back to back, with no wait for the first to reach the server, so the
    // order seen there is the order the service keeps.
    service.Started(kFirst);
    service.Ended(kFirst);
    EXPECT_EQ(AwaitStamps(server, 2), (std::vector<std::string>{"start " + kFirst, "end " + kFirst}));
}

TEST(Attempts, ARefusalOrAWrongAnswerGivesNone) {
    struct Case {
        const char* name;
        int status;
        std::vector<std::string> attempts;
    };
    // The first two cases carry a good attempt, so the status alone must cause the refusal. The
    // last two answer 200 and fail on the attempt itself, one being a single character over the
    // limit.
    const Case cases[] = {
        {"503", 503, {kFirst}},
        {"404", 404, {kFirst}},
        {"no attempt after OK|", 200, {""}},
        {"too long", 200, {std::string(protocol::kMaxAttemptLength + 1, 'a')}},
    };
    for (const Case& c : cases) {
        FakeScoreServer server;
        server.attemptStatus = c.status;
        server.attempts = c.attempts;
        AttemptService service(MakeCurlHttpClient(), server.Base());
        service.Prepare();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.AttemptRequests() < 1 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Nothing signals that an answer was turned down, so the test allows time for it. The
        // Prepare below also relies on this, since a request still under way would keep it from
        // asking again.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(service.Take(), "") << c.name;
        // Asked again the next time the menu opens.
        service.Prepare();
        // Shares the deadline set before the first wait, so the two waits together are bounded by
        // ten seconds.
        while (server.AttemptRequests() < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(server.AttemptRequests(), 2) << c.name;
    }
}

TEST(Attempts, ASilentServerNeverHoldsUpTheGame) {
    SilentServer server;
    // Held by pointer so that reset can destroy the service at a chosen step, while the silent
    // server still exists.
    auto service = std::make_unique<AttemptService>(MakeCurlHttpClient(), server.Base());
    service->Prepare();
    service->Started(kFirst);
    EXPECT_EQ(service->Take(), "");
    service.reset();  // stops the request under way
}

}  // namespace
}  // namespace gw::test
