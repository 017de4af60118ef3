// What the HTTP core does with requests no game sends: oversized, slow,
// too many, through a proxy, or while the database is away.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "server/sqlite_store.h"
#include "tests/server/raw_client.h"
#include "tests/server/running_server.h"
#include "tests/server/temp_dir.h"

namespace gw::scores {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A SQLite store whose calls first run `hook` (to sleep or throw) and are counted.
class HookedStore final : public ScoreStore {
public:
    explicit HookedStore(const std::string& path) : inner_(path) {}
    // The call is counted before the hook runs, so one that then waits or throws still shows in
    // tops.
    std::optional<std::vector<ScoreEntry>> Top(int type, int count) override {
        ++tops;
        hook();
        return inner_.Top(type, count);
    }
    std::vector<StoredRow> List(std::optional<int> type, int count) override {
        return inner_.List(type, count);
    }
    int Remove(const std::vector<std::int64_t>& ids) override { return inner_.Remove(ids); }
    int RemoveSource(const std::string& source) override { return inner_.RemoveSource(source); }
    // Every call waits until Release.
    void Hold() {
        // The flag goes up before the hook is installed, since a hook that found it down would
        // return at once. Waiting calls look at it again every 10 ms.
        held = true;
        hook = [this] {
            while (held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
    }
    // The hook stays installed, but its loop now ends at the first look, so later calls pass
    // straight through.
    void Release() { held = false; }

    std::function<void()> hook = [] {};
    // Atomic, as the server's threads count calls while the test's own thread reads the number.
    std::atomic<int> tops{0};
    std::atomic<bool> held{false};

private:
    // New results go through the hook as Top does, but leave tops alone; List and the two removals
    // skip the hook.
    AddOutcome Insert(const protocol::Result& result, const std::string& source) override {
        hook();
        return inner_.Add(result, source);
    }

    SqliteStore inner_;
};

// The order of the members matters: they are built from the top down and destroyed from the bottom
// up. The server, built from store and key, so goes first, and the directory holding the database
// file goes last.
struct Site {
    explicit Site(HttpLimits limits = {}, int perMinute = 1000, const std::string& host = "127.0.0.1")
        : key(Secret::Random()),
          store(dir.File("scores.db")),
          server(store, key, {perMinute, 300s}, limits, host) {}

    // One request on a connection of its own; the whole answer.
    std::string Ask(const std::string& request, const std::string& from = "127.0.0.1") {
        // An empty string means that the connection could not be opened or the request not sent.
        test::RawConnection c(server.Port(), from);
        if (!c.Open() || !c.Send(request)) return {};
        return c.ReadAnswer(5s);
    }

    test::TempDir dir;
    Secret key;
    HookedStore store;
    test::RunningServer server;
};

// Each line in `headers` must bring its own CRLF, because the one added at the end is the blank
// line that closes the header block.
std::string Get(const std::string& target, const std::string& headers = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// The version is answered without the store, while the page needs Top. Tests that hold or break
// the store use the first to see that the server still answers and the second to run into the
// hook.
const std::string kVersion = "/cgi/version.pl?version&prg=Gravewake";
const std::string kPage = "/cgi/version.pl?prg=Gravewake&show&type=0";

struct Oversized {
    const char* label;
    std::string request;
    int status;  // or none: a close with bytes unread may reset the connection first
};

// Without this, a failing case would be printed with its whole request, which for the chunked one
// is over two million bytes.
void PrintTo(const Oversized& c, std::ostream* os) {
    *os << c.label;
}

class OversizedRequest : public ::testing::TestWithParam<Oversized> {};

TEST_P(OversizedRequest, IsRefusedAndClosed) {
    Site site;
    test::RawConnection c(site.server.Port());
    c.Send(GetParam().request);  // may fail part way: the server stops reading
    const std::string answer = c.ReadAll(3s);
    EXPECT_TRUE(c.Closed()) << "still open after " << answer;
    // Status 0 stands for no answer read, which a reset can cause. The request that follows comes
    // on a new connection, so it tests the server and not the closed one.
    const int status = test::StatusOf(answer);
    EXPECT_TRUE(status == 0 || status == GetParam().status) << answer;
    EXPECT_EQ(test::StatusOf(site.Ask(Get(kVersion))), 200) << "the server stopped answering";
}

// Both POST cases announce 1073741824 bytes, which is 40000000 in the hexadecimal of a chunk size.
// The first sends only four of them, so the refusal has to come from the announced length; the
// second sends 2 MiB of a chunk that never ends.
INSTANTIATE_TEST_SUITE_P(
    Requests, OversizedRequest,
    ::testing::Values(
        Oversized{"LongPath", Get("/" + std::string(20000, 'a')), 414},
        Oversized{"PathJustOverTheLimit", Get("/" + std::string(8200, 'a')), 414},
        Oversized{"LongHeader", Get(kVersion, "X-Pad: " + std::string(9000, 'a') + "\r\n"), 431},
        Oversized{"ManyHeaders",
                  [] {
                      // No single line is long here; the sum is what counts. 3000 lines of 8 to 11
                      // bytes make 31890 bytes.
                      std::string h;
                      for (int i = 0; i < 3000; ++i) h += "X-" + std::to_string(i) + ": 1\r\n";
                      return Get(kVersion, h);
                  }(),
                  431},
        Oversized{"PostOfAGigabyte",
                  "POST /cgi/version.pl?run HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\nxxxx",
                  413},
        Oversized{"PostOfAGigabyteInChunks",
                  "POST /cgi/version.pl?run HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                  "40000000\r\n" +
                      std::string(1 << 21, 'x'),
                  413}),
    [](const auto& tc) { return std::string(tc.param.label); });

// A server stopped just after a refusal, or while a request is half sent,
// ends cleanly every time: the library's own way to stop listening first
// raced its worker threads and aborted the process about one stop in 170.
TEST(HttpCore, StopsCleanlyWhateverItsConnectionsAreDoing) {
    // At one abort in about 170 stops, 300 rounds would meet it in roughly five runs out of six; a
    // handful of rounds would mostly miss it.
    for (int i = 0; i < 300; ++i) {
        Site site;
        test::RawConnection refused(site.server.Port());
        refused.Send(Get("/" + std::string(8200, 'a')));
        refused.ReadAll(1s);
        site.Ask(Get(kVersion));
        // Locals are destroyed in reverse order, so both client connections end just before the
        // server does, this one with its request line still incomplete.
        test::RawConnection halfSent(site.server.Port());
        halfSent.Send("GET /cgi/version.pl?ver");
    }
}

TEST(HttpCore, HeadersJustUnderTheLimitAreServed) {
    Site site;
    // A header padded with 7000 bytes must pass where the 9000 of the LongHeader case must not,
    // which pins the limit between the two.
    const std::string request = Get(kVersion, "X-Pad: " + std::string(7000, 'a') + "\r\n");
    EXPECT_EQ(test::StatusOf(site.Ask(request)), 200);
}

TEST(HttpCore, OtherMethodsAndPathsAreRefused) {
    Site site;
    EXPECT_EQ(test::StatusOf(site.Ask("POST /other HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nx")), 405);
    EXPECT_EQ(test::StatusOf(site.Ask("DELETE " + kVersion + " HTTP/1.1\r\nHost: x\r\n\r\n")), 405);
    EXPECT_EQ(
        test::StatusOf(site.Ask("POST " + kVersion + " HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nx")),
        404);
}

TEST(HttpCore, RangeIsIgnored) {
    Site site;
    std::string range = "Range: bytes=0-";
    // This makes 2001 ranges in 6015 bytes, each asking for the whole page. A server that honoured
    // them could send the body 2001 times over in a 206 answer.
    for (int i = 0; i < 2000; ++i) range += ",0-";  // under the header limit
    // The plain answer is the yardstick. Asking for the connection to be closed lets ReadAll below
    // stop at the end of the answer and not at its time limit.
    const std::string whole = test::BodyOf(site.Ask(Get(kPage, "Connection: close\r\n")));
    test::RawConnection c(site.server.Port());
    c.Send(Get(kPage, range + "\r\nConnection: close\r\n"));
    const std::string answer = c.ReadAll(3s);
    EXPECT_EQ(test::StatusOf(answer), 200);
    EXPECT_EQ(test::BodyOf(answer), whole);
}

TEST(HttpCore, ASlowDatabaseGets503InTwoSecondsWhileOthersAreServed) {
    Site site;
    site.store.Hold();
    test::RawConnection waiting(site.server.Port());
    waiting.Send(Get(kPage));
    // Gives the page request time to reach the held store before the version is asked for. The
    // clock starts after this pause, so the 503 is due about 1.8 s into the measured time.
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    EXPECT_EQ(test::StatusOf(site.Ask(Get(kVersion))), 200);
    EXPECT_LT(Clock::now() - start, 500ms) << "the version waited on the database";
    const std::string answer = waiting.ReadUntil("\r\n\r\n", 4s);
    const auto waited = Clock::now() - start;
    // The store must be released before the site is destroyed, or a worker would loop in the hook
    // for good. The checks before this are EXPECTs for that reason: an ASSERT that failed would
    // return with the store still held.
    site.store.Release();
    EXPECT_EQ(test::StatusOf(answer), 503) << answer;
    EXPECT_LT(waited, 2500ms);
}

TEST(HttpCore, AFullDatabaseQueueGets503AtOnce) {
    HttpLimits limits;
    limits.store = {1, 1, 2000ms};  // one worker, one job waiting
    Site site(limits);
    site.store.Hold();
    test::RawConnection busy(site.server.Port()), queued(site.server.Port());
    // The pauses fix who gets what: the first request takes the only worker, the second the only
    // waiting place, and the third finds neither free. Both early requests are released well
    // inside their 2000 ms, so they still end in 200.
    busy.Send(Get(kPage));
    std::this_thread::sleep_for(100ms);
    queued.Send(Get(kPage));
    std::this_thread::sleep_for(100ms);
    const auto start = Clock::now();
    EXPECT_EQ(test::StatusOf(site.Ask(Get(kPage))), 503);
    EXPECT_LT(Clock::now() - start, 500ms);
    site.store.Release();
    EXPECT_EQ(test::StatusOf(busy.ReadAnswer(3s)), 200);
    EXPECT_EQ(test::StatusOf(queued.ReadAnswer(3s)), 200);
}

TEST(HttpCore, AnUnavailableDatabaseGets503) {
    Site site;
    // Thrown from Top before the inner store is touched, so the 503 comes from the exception alone
    // and not from a time limit.
    site.store.hook = [] { throw StoreUnavailable("the database is down"); };
    EXPECT_EQ(test::StatusOf(site.Ask(Get(kPage))), 503);
}

TEST(HttpCore, OneAddressIsCutOffAtItsOwnLimit) {
    HttpLimits limits;
    limits.connectionsPerAddress = 4;
    Site site(limits);
    // Every connection stays open until the end of the test. If one closed early, its place would
    // be free for the fifth or sixth, and more than 4 could be answered.
    std::vector<std::unique_ptr<test::RawConnection>> held;
    for (int i = 0; i < 6; ++i)
        held.push_back(std::make_unique<test::RawConnection>(site.server.Port(), "127.0.0.5"));
    std::this_thread::sleep_for(200ms);
    int answered = 0;
    // A send that fails counts as unanswered, so it makes no difference how the server turns the
    // two extra connections away.
    for (auto& c : held)
        if (c->Send(Get(kVersion)) && test::StatusOf(c->ReadUntil("\r\n\r\n", 1s)) == 200) ++answered;
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(test::StatusOf(site.Ask(Get(kVersion), "127.0.0.6")), 200);
}

TEST(HttpCore, ARequestMustArriveWithinItsDeadline) {
    HttpLimits limits;
    limits.requestTimeout = 1s;
    Site site(limits);
    test::RawConnection slow(site.server.Port());
    const auto start = Clock::now();
    // One byte about every 100 ms keeps the connection from ever being idle for long, so a limit
    // on silence would not fire. The 52 bytes would take over 5 s, and no blank line follows, so
    // only a deadline for the whole request can close it in time.
    for (const char c : std::string("GET /cgi/version.pl?version&prg=Gravewake HTTP/1.1\r\n")) {
        if (!slow.Send(std::string(1, c))) break;
        slow.ReadAll(100ms);
        if (slow.Closed()) break;
    }
    slow.ReadAll(2s);
    EXPECT_TRUE(slow.Closed());
    EXPECT_LT(Clock::now() - start, 2500ms);
}

// On a dual-stack listener ("::") the proxy arrives v4-mapped
// (::ffff:127.0.0.7), and is the proxy all the same.
TEST(HttpCore, TheProxysHeaderCountsOnlyFromTheTrustedProxy) {
    for (const char* listener : {"127.0.0.1", "::"}) {
        SCOPED_TRACE(listener);
        HttpLimits limits;
        limits.trustedProxy = "127.0.0.7";
        Site site(limits, 1, listener);
        // The submission is malformed on purpose: 400 shows that it got past the rate limit, 429
        // that it did not. A refused one still uses up its sender's single turn.
        const auto submit = [&](const std::string& from, const std::string& player) {
            return test::StatusOf(site.Ask(
                Get("/cgi/version.pl?hs&prg=Gravewake&inf=KKKKKKKK", "X-Real-IP: " + player + "\r\n"), from));
        };
        EXPECT_EQ(submit("127.0.0.7", "192.0.2.1"), 400);
        EXPECT_EQ(submit("127.0.0.7", "192.0.2.1"), 429);
        EXPECT_EQ(submit("127.0.0.7", "::ffff:192.0.2.1"), 429) << "a v4-mapped player is the same player";
        EXPECT_EQ(submit("127.0.0.7", "192.0.2.2"), 400) << "another player behind the same proxy";
        EXPECT_EQ(submit("127.0.0.8", "192.0.2.3"), 400);
        EXPECT_EQ(submit("127.0.0.8", "192.0.2.4"), 429) << "a header from anyone else is ignored";
    }
}

TEST(HttpCore, ThePageIsRenderedOnceUntilAResultIsStored) {
    Site site;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(test::StatusOf(site.Ask(Get(kPage))), 200);
    EXPECT_EQ(site.store.tops, 1);
    const std::string version = test::BodyOf(site.Ask(Get(kVersion, "Connection: close\r\n")));
    // The submission carries the value just issued with the version. Its type is 0, the table that
    // kPage shows, so the new name has to appear there.
    const std::string packed =
        protocol::Pack(protocol::BuildPayload({0, "Ann", 1500, protocol::NonceOf(version), ""}));
    EXPECT_EQ(test::StatusOf(site.Ask(Get(protocol::SubmitPath(packed)))), 200);
    const std::string page = site.Ask(Get(kPage, "Connection: close\r\n"));
    // Of four page requests only two reached Top: the first, and the one after the stored result.
    EXPECT_EQ(site.store.tops, 2);
    EXPECT_NE(page.find("<td>Ann</td>"), std::string::npos);
}

}  // namespace
}  // namespace gw::scores
