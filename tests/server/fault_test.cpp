// The databases under fault: busy, read-only, full, and PostgreSQL restarted
// under load. Whatever the database cannot do now is a 503 within two
// seconds, never a 200, and what was answered 200 is kept.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "server/routes.h"
#include "server/score_store.h"
#include "server/sqlite_store.h"
#include "tests/server/load_driver.h"
#include "tests/server/running_server.h"
#include "tests/server/temp_dir.h"
#include "tests/server/temp_postgres.h"

namespace gw::scores {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The clock is steady, so a change of the system time cannot bend the measured waits.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". `holding` must not be empty,
// because the search moves on by its length.
std::size_t CountLines(const std::string& text, const std::string& holding) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(holding, at)) != std::string::npos; at += holding.size()) ++n;
    return n;
}

// What is written on standard error while it lives, kept in a file instead.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        // Text that is still buffered belongs to the real standard error and has to leave before
        // the descriptor is redirected.
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() {
        // The flush comes first, while the descriptor still leads to the file; after the dup2 the
        // captured text would end up on the real standard error.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() {
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
        // The stream and the redirected descriptor share one file offset. Reading through to the
        // end puts it back behind the last byte, so what is logged next is appended rather than
        // written over earlier text.
        std::rewind(file_);
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
        // Skips what Take has already handed out. The min keeps the start within the text, as
        // substr throws when it lies past the end.
        return text.substr(std::min(text.size(), taken_));
    }
    // Text(); later calls see only what comes after.
    std::string Take() {
        const std::string text = Text();
        taken_ += text.size();
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
    std::size_t taken_ = 0;
};

// A second connection to the same SQLite file, as another process would hold it.
class OtherConnection {
public:
    // SQLite hands back a handle even for most failed opens, so the destructor closes it in either
    // case. A failed open shows in the result of the first Execute.
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close_v2(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    bool Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

// A mount the test makes (it needs root) and takes away again, whatever happens.
class Mount {
public:
    // A failed mount is not an error here: Made() tells the test, which can then skip, and the
    // destructor leaves the target alone.
    Mount(const char* source, const std::string& target, const char* type, unsigned long flags,
          const char* data)
        : target_(target), made_(mount(source, target.c_str(), type, flags, data) == 0) {}
    ~Mount() {
        // MNT_DETACH takes the mount out of the tree at once, even if a file on it is still open,
        // so a test that ends early does not leave it behind.
        if (made_) umount2(target_.c_str(), MNT_DETACH);
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    bool Made() const { return made_; }

private:
    std::string target_;
    bool made_;
};

// A submission through the routes, with a fresh p: the status it gets.
int Submit(Routes& routes, const protocol::Result& wanted) {
    const Reply version = routes.Handle({"GET", protocol::VersionPath(), "", "127.0.0.1"});
    protocol::Result result = wanted;
    result.nonce = protocol::NonceOf(version.body);
    return routes
        .Handle(
            {"GET", protocol::SubmitPath(protocol::Pack(protocol::BuildPayload(result))), "", "127.0.0.1"})
        .status;
}

const protocol::Result kAnn{0, "Ann", 1500, "p1", "Wales"};

TEST(SqliteFaults, AWriteLockHeldElsewhereIsA503InTimeAndPagesGoOnMeanwhile) {
    const test::TempDir dir;
    const std::string path = dir.File("scores.db");
    // A wait of 1.5 s leaves half a second of slack below the two seconds within which a refusal
    // has to come.
    SqliteStore store(path, {.wait = milliseconds(1500)});
    ASSERT_EQ(store.Add(kAnn), AddOutcome::Stored);
    const Secret key = Secret::Random();
    Routes routes(store, key, {});

    OtherConnection other(path);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, and the open
    // transaction holds it until the COMMIT below.
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
    ASSERT_TRUE(
        other.Execute("INSERT INTO scores (type, name, country, score, nonce) VALUES (0, 'Bo', '', 1, 'x')"));

    StderrCapture log;
    const auto start = Clock::now();
    // Two writers of ours at once: one waits on the database, one for its turn.
    auto first = std::async(std::launch::async, [&] { return Submit(routes, {0, "Cy", 7, "", ""}); });
    auto second = std::async(std::launch::async, [&] { return Submit(routes, {0, "Di", 8, "", ""}); });
    double slowestPage = 0;
    int pages = 0;
    // Pages are read for as long as the first writer is waiting; a wait of zero only asks whether
    // it has finished.
    while (first.wait_for(milliseconds(0)) != std::future_status::ready) {
        const auto asked = Clock::now();
        const auto top = store.Top(0, kTopCount);
        slowestPage = std::max(slowestPage, SecondsSince(asked));
        ASSERT_TRUE(top);
        EXPECT_EQ(top->size(), 1u);  // the other connection's row is not committed
        ++pages;
        std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_EQ(first.get(), 503);
    EXPECT_EQ(second.get(), 503);
    // Taken after both answers, so the limit covers the second writer as well. If it began its own
    // 1.5 s only after the first had used up theirs, the total would be about 3 s and the test
    // would fail.
    const double waited = SecondsSince(start);
    std::printf("[ fault    ] busy: two 503s after %.3f s; %d page reads meanwhile, the slowest %.4f s\n",
                waited, pages, slowestPage);
    EXPECT_LT(waited, 2.0);
    EXPECT_LT(slowestPage, 0.25);
    // Two refusals, but a single line in the log.
    EXPECT_EQ(CountLines(log.Text(), "database unavailable"), 1u) << log.Text();

    ASSERT_TRUE(other.Execute("COMMIT"));
    EXPECT_EQ(Submit(routes, {0, "Cy", 7, "", ""}), 200);
    // Ann, Bo from the other connection, and Cy's second try. Neither refused submission left a
    // row.
    EXPECT_EQ(store.Top(0, kTopCount)->size(), 3u);
}

TEST(SqliteFaults, AReadOnlyDatabaseServesItsPageAndRefusesResultsWith503) {
    const test::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "rw");
    std::filesystem::create_directory(dir.Path() / "ro");
    const std::string writable = dir.File("rw/scores.db");
    { SqliteStore(writable).Add(kAnn); }
    // Another process keeps the file open, as a backup or a second server would.
    OtherConnection keeper(writable);
    // sqlite3_open puts off the real work, so a query is needed before the file is truly opened.
    ASSERT_TRUE(keeper.Execute("SELECT count(*) FROM scores"));

    std::string path;
    std::optional<Mount> readOnly;
    if (geteuid() == 0) {
        // Root writes whatever the modes say: the file is seen through a read-only mount instead.
        readOnly.emplace(writable.substr(0, writable.rfind('/')).c_str(), dir.File("ro"), nullptr, MS_BIND,
                         nullptr);
        if (!readOnly->Made()) GTEST_SKIP() << "cannot bind-mount here";
        // Linux ignores the read-only flag when a bind mount is made, so a second call has to set
        // it. The mount stays the same one, and `readOnly` takes it away at the end.
        if (mount(nullptr, dir.File("ro").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            GTEST_SKIP() << "cannot make a read-only mount here";
        path = dir.File("ro/scores.db");
    } else {
        // For anyone but root the file mode is enough to stop writes.
        chmod(writable.c_str(), 0444);
        path = writable;
    }

    StderrCapture log;
    SqliteStore store(path, {.wait = milliseconds(1500)});
    EXPECT_EQ(store.Top(0, kTopCount), (std::vector<ScoreEntry>{{"Ann", "Wales", 1500}}));
    // Drops whatever opening the store and reading the page have logged, so the counts below see
    // only the refused submission.
    log.Take();
    const Secret key = Secret::Random();
    Routes routes(store, key, {});
    const auto start = Clock::now();
    EXPECT_EQ(Submit(routes, {0, "Bo", 7, "", ""}), 503);
    EXPECT_LT(SecondsSince(start), 2.0);
    // One newline in all and one mention of the message: that line is the only one written.
    EXPECT_EQ(CountLines(log.Text(), "\n"), 1u) << log.Text();
    EXPECT_EQ(CountLines(log.Text(), "database unavailable"), 1u) << log.Text();
    EXPECT_EQ(store.Top(0, kTopCount)->size(), 1u);
}

TEST(SqliteFaults, AFullDiskIsA503AndRoomAgainMendsIt) {
    const test::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "disk");
    // One mebibyte is quick to fill. `disk` is declared before the store, so the store closes its
    // file before the mount goes away.
    const Mount disk("tmpfs", dir.File("disk"), "tmpfs", 0, "size=1m");
    if (!disk.Made()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    SqliteStore store(dir.File("disk/scores.db"), {.wait = milliseconds(1500)});
    // Adding a row before the disk is full makes sure that the database and its table already
    // exist.
    ASSERT_EQ(store.Add(kAnn), AddOutcome::Stored);
    const Secret key = Secret::Random();
    Routes routes(store, key, {});

    {
        std::ofstream filler(dir.File("disk/filler"), std::ios::binary);
        const std::string block(4096, 'x');
        // Each block is flushed, so a full disk shows at once and not when the stream closes. The
        // loop ends at the first write that fails.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    StderrCapture log;
    int refused = 0;
    for (int i = 0; i < 20; ++i) {
        const int status = Submit(routes, {0, "Bo", i, "", ""});
        EXPECT_NE(status, 200) << i;
        refused += status == 503;
    }
    EXPECT_EQ(refused, 20);
    // Twenty failures within a second: one line, not twenty.
    EXPECT_EQ(CountLines(log.Text(), "database unavailable"), 1u) << log.Text();

    // The store is not opened again: the same object has to recover once there is room.
    std::filesystem::remove(dir.File("disk/filler"));
    EXPECT_EQ(Submit(routes, {0, "Cy", 9, "", ""}), 200);
    // Only Ann and Cy are there, so none of the twenty refused results was written after all.
    EXPECT_EQ(store.Top(0, kTopCount)->size(), 2u);
}

// A submission as the game makes it, over HTTP, with what happened to it.
struct Sent {
    protocol::Result result;
    int status = 0;  // 0: no answer
    Clock::time_point asked;
    double seconds = 0;
};

// A PostgreSQL cluster of the test's own, which it may stop and start, and a
// store on it that waits 1.5 s at most.
class PostgresFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the tests may use `store`
        // without checking it.
        const std::optional<std::filesystem::path> bin = test::TempPostgres::FindBinaries();
        if (!bin) GTEST_SKIP() << "PostgreSQL is not installed";
        cluster = std::make_unique<test::TempPostgres>(*bin);
        address = cluster->NewDatabase();
        store = OpenStore(address, {.wait = milliseconds(1500)});
    }

    // Members are destroyed in reverse order, so the store lets go of its connections before the
    // cluster is taken down. Keep `cluster` declared before `store`.
    std::unique_ptr<test::TempPostgres> cluster;
    std::string address;
    std::unique_ptr<ScoreStore> store;
};

TEST_F(PostgresFaults, ARestartUnderLoadIs503sForItsLengthAndLosesNothing) {
    const Secret key = Secret::Random();
    const test::RunningServer server(*store, key, {1'000'000, std::chrono::seconds(300)});

    constexpr int kClients = 8;
    std::atomic<bool> stop{false};
    // Sized before the threads start, and each client appends only to its own list, so no lock is
    // needed. The lists are read after all threads have been joined.
    std::vector<std::vector<Sent>> sent(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.Port());
            // Far longer than the two seconds allowed, so a slow answer is measured and reported
            // as slow instead of being cut off as no answer.
            client.set_read_timeout(10, 0);
            for (int n = 0; !stop; ++n) {
                const auto version = client.Get(protocol::VersionPath());
                // The version page has to work during the outage too. A failed check here ends
                // this client's thread but not the others.
                ASSERT_TRUE(version && version->status == 200);
                // The clock starts after the nonce has been fetched, so the time covers the
                // submission alone.
                Sent s{test::LoadResult(c, n), 0, Clock::now(), 0};
                s.result.nonce = protocol::NonceOf(version->body);
                const auto answer =
                    client.Get(protocol::SubmitPath(protocol::Pack(protocol::BuildPayload(s.result))));
                s.seconds = SecondsSince(s.asked);
                s.status = answer ? answer->status : 0;
                sent[c].push_back(s);
                // The players of a real outage retry after a pause, not in a tight loop.
                if (s.status != 200) std::this_thread::sleep_for(milliseconds(50));
            }
        });

    // The load runs for 0.7 s on a working database, goes on while it is down for at least 1.5 s,
    // and then for another 1.5 s after it is back, so all three phases have requests in them.
    std::this_thread::sleep_for(milliseconds(700));
    const auto stopping = Clock::now();
    cluster->Stop();
    std::this_thread::sleep_for(milliseconds(1500));
    cluster->StartAgain();
    // Taken once StartAgain has returned. A request sent before this moment may still be refused;
    // one sent later may not.
    const auto back = Clock::now();
    std::this_thread::sleep_for(milliseconds(1500));
    stop = true;
    for (std::thread& t : clients) t.join();

    std::vector<Sent> all;
    for (const auto& each : sent) all.insert(all.end(), each.begin(), each.end());
    int ok = 0, unavailable = 0, afterBack = 0, okAfterBack = 0;
    // The 1e9 stands for "no request yet" and is only printed. If nothing was sent after the
    // restart, the status stays empty and its comparison with 200 fails.
    double slowest503 = 0, slowest = 0, firstAfterBack = 1e9;
    std::optional<int> firstAfterBackStatus;
    Clock::time_point firstAsked = Clock::time_point::max();
    for (const Sent& s : all) {
        EXPECT_TRUE(s.status == 200 || s.status == 503) << s.status;
        ok += s.status == 200;
        unavailable += s.status == 503;
        if (s.status == 503) slowest503 = std::max(slowest503, s.seconds);
        slowest = std::max(slowest, s.seconds);
        if (s.asked >= back) {
            ++afterBack;
            okAfterBack += s.status == 200;
            // `all` holds one client's list after another, not in order of time, so the earliest
            // request has to be searched for.
            if (s.asked < firstAsked) {
                firstAsked = s.asked;
                firstAfterBackStatus = s.status;
                firstAfterBack = s.seconds;
            }
        }
    }
    EXPECT_GT(unavailable, 0) << "the outage was not seen";
    EXPECT_LT(slowest503, 2.0);
    EXPECT_LT(slowest, 2.0);
    EXPECT_EQ(firstAfterBackStatus, 200);
    EXPECT_EQ(okAfterBack, afterBack) << "every request after the restart is served";

    // Every result answered 200 is in the table, and nothing else.
    std::set<std::pair<std::string, std::int64_t>> answered, stored;
    for (const Sent& s : all)
        if (s.status == 200) answered.insert({s.result.name, s.result.score});
    // Name and score together identify a result here, on both sides of the comparison.
    for (const StoredRow& row : store->List(std::nullopt, 1'000'000)) stored.insert({row.name, row.score});
    std::vector<std::pair<std::string, std::int64_t>> lost;
    // Both sets are sorted, as set_difference requires. The difference goes one way, from answered
    // to stored: a row without a 200 does not fail the test and shows only in the printed count.
    std::set_difference(answered.begin(), answered.end(), stored.begin(), stored.end(),
                        std::back_inserter(lost));
    EXPECT_TRUE(lost.empty()) << lost.size() << " results answered 200 are missing";
    std::printf(
        "[ fault    ] PostgreSQL down for %.2f s under load: %zu submissions, %d answered 200, %d answered "
        "503 "
        "(the slowest %.3f s), the slowest answer %.3f s, the first request after the restart %.3f s; "
        "%zu answered 200 missing, %zu rows stored\n",
        std::chrono::duration<double>(back - stopping).count(), all.size(), ok, unavailable, slowest503,
        slowest, firstAfterBack, lost.size(), stored.size());
}

TEST_F(PostgresFaults, AnUnreachableDatabaseIsA503WithinTheWait) {
    ASSERT_EQ(store->Add(kAnn), AddOutcome::Stored);
    cluster->Stop();
    for (int i = 0; i < 3; ++i) {
        // One limit for the read and the write together, so they cannot both use up the full 1.5
        // s. The three rounds check that later calls are no slower than the first.
        const auto start = Clock::now();
        EXPECT_THROW(store->Top(0, kTopCount), StoreUnavailable);
        EXPECT_THROW(store->Add({0, "Bo", i, "q" + std::to_string(i), ""}), StoreUnavailable);
        EXPECT_LT(SecondsSince(start), 2.0);
    }
    // The same store object has to connect again by itself. The page then holds exactly Ann's row,
    // which shows that it outlived the stop and that no refused Bo was kept.
    cluster->StartAgain();
    EXPECT_EQ(store->Top(0, kTopCount), (std::vector<ScoreEntry>{{"Ann", "Wales", 1500}}));
    EXPECT_EQ(store->Add({0, "Bo", 1, "q9", ""}), AddOutcome::Stored);
}

// A statement that waits on a lock someone else holds (a long migration, a
// stuck session) is given up at the wait, and its connection made anew.
TEST_F(PostgresFaults, ALockedTableIsA503WithinTheWait) {
    ASSERT_EQ(store->Add(kAnn), AddOutcome::Stored);

    // If a check fails midway, PQfinish still closes this session, and PostgreSQL then rolls back
    // its transaction and frees the lock.
    const std::unique_ptr<PGconn, void (*)(PGconn*)> locker(PQconnectdb(address.c_str()), PQfinish);
    // True only for commands that return no rows, such as the three used here; a SELECT would
    // report another status.
    const auto exec = [&](const char* sql) {
        const std::unique_ptr<PGresult, void (*)(PGresult*)> result(PQexec(locker.get(), sql), PQclear);
        return PQresultStatus(result.get()) == PGRES_COMMAND_OK;
    };
    ASSERT_TRUE(exec("BEGIN"));
    // This mode conflicts even with the lock that a plain SELECT takes, so reading the page blocks
    // as well as adding a result.
    ASSERT_TRUE(exec("LOCK TABLE scores IN ACCESS EXCLUSIVE MODE"));
    // The second round meets the lock again after the first calls were given up, so it checks that
    // recovering from a timeout does not break the limit.
    for (int i = 0; i < 2; ++i) {
        auto start = Clock::now();
        EXPECT_THROW(store->Add({0, "Bo", i, "q" + std::to_string(i), ""}), StoreUnavailable);
        const double adding = SecondsSince(start);
        start = Clock::now();
        EXPECT_THROW(store->Top(0, kTopCount), StoreUnavailable);
        const double reading = SecondsSince(start);
        std::printf("[ fault    ] locked table: 503 after %.3f s (store) and %.3f s (page)\n", adding,
                    reading);
        EXPECT_LT(adding, 2.0);
        EXPECT_LT(reading, 2.0);
    }
    ASSERT_TRUE(exec("ROLLBACK"));
    EXPECT_EQ(store->Add({0, "Bo", 7, "q9", ""}), AddOutcome::Stored);
    // Ann and the last Bo: the statements that were given up added nothing once the lock was gone.
    EXPECT_EQ(store->Top(0, kTopCount)->size(), 2u);
}

}  // namespace
}  // namespace gw::scores
