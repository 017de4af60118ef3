// The same expectations of both backends.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "server/nonce.h"
#include "server/run_queue.h"
#include "server/score_store.h"
#include "tests/server/fresh_database.h"

namespace gw::scores {
namespace {

using test::Backend;

class Store : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        db_ = std::make_unique<test::FreshDatabase>(GetParam());
        if (!db_->Available()) GTEST_SKIP() << test::kNoPostgres;
        store_ = OpenStore(db_->Address());
    }

    std::unique_ptr<test::FreshDatabase> db_;
    std::unique_ptr<ScoreStore> store_;
};

TEST_P(Store, ResultsComeBackBestFirstAndTiesInArrivalOrder) {
    ASSERT_EQ(store_->Add({0, "Cy", 700, "p1", ""}), AddOutcome::Stored);
    ASSERT_EQ(store_->Add({0, "Ann", 1500, "p2", "Wales"}), AddOutcome::Stored);
    ASSERT_EQ(store_->Add({0, "Bo", 700, "p3", "Peru"}), AddOutcome::Stored);
    ASSERT_EQ(store_->Add({0, "Di", 0, "p4", ""}), AddOutcome::Stored);
    EXPECT_EQ(store_->Top(0, kTopCount),
              (std::vector<ScoreEntry>{
                  {"Ann", "Wales", 1500}, {"Cy", "", 700}, {"Bo", "Peru", 700}, {"Di", "", 0}}));
}

// A p takes one result; the same result sent again with it is the game's
// retry after a lost answer: stored, without a second row.
TEST_P(Store, APIsTakenOnceAndTheSameResultAgainIsARetry) {
    ASSERT_EQ(store_->Add({0, "Ann", 1500, "p", ""}), AddOutcome::Stored);
    EXPECT_EQ(store_->Add({0, "Ann", 1500, "p", ""}), AddOutcome::Stored);
    EXPECT_EQ(store_->Add({0, "Ann", 1501, "p", ""}), AddOutcome::NonceUsed);
    EXPECT_EQ(store_->Add({0, "Bo", 1500, "p", ""}), AddOutcome::NonceUsed);
    EXPECT_EQ(store_->Add({0, "Ann", 1500, "p", "Peru"}), AddOutcome::NonceUsed);
    EXPECT_EQ(store_->Add({2, "Ann", 1500, "p", ""}), AddOutcome::NonceUsed);
    EXPECT_EQ(store_->Top(0, kTopCount), (std::vector<ScoreEntry>{{"Ann", "", 1500}}));
    EXPECT_TRUE(store_->Top(2, kTopCount)->empty());
}

TEST_P(Store, TopKeepsToItsTypeAndCount) {
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(store_->Add({i % 3, "Ann", i, "p" + std::to_string(i), ""}), AddOutcome::Stored);
    const auto top = store_->Top(1, 3);
    ASSERT_TRUE(top);
    EXPECT_EQ(*top, (std::vector<ScoreEntry>{{"Ann", "", 10}, {"Ann", "", 7}, {"Ann", "", 4}}));
    EXPECT_EQ(store_->Top(2, kTopCount)->size(), 4u);
}

TEST_P(Store, TextsComeBackExactly) {
    ASSERT_EQ(store_->Add({2, "Maximilian", 10'000'000, std::string(64, 'f'), "Luxembourg"}),
              AddOutcome::Stored);
    ASSERT_EQ(store_->Add({2, "", 5, "q", ""}), AddOutcome::Stored);
    EXPECT_EQ(store_->Top(2, kTopCount),
              (std::vector<ScoreEntry>{{"Maximilian", "Luxembourg", 10'000'000}, {"", "", 5}}));
}

TEST_P(Store, ResultsAndUsedPsOutliveTheServer) {
    ASSERT_EQ(store_->Add({1, "Ann", 1500, "p", "Wales"}), AddOutcome::Stored);
    store_.reset();
    const std::unique_ptr<ScoreStore> reopened = OpenStore(db_->Address());
    EXPECT_EQ(reopened->Top(1, kTopCount), (std::vector<ScoreEntry>{{"Ann", "Wales", 1500}}));
    EXPECT_EQ(reopened->Add({1, "Bo", 1500, "p", "Wales"}), AddOutcome::NonceUsed);
    EXPECT_EQ(reopened->Add({1, "Ann", 1500, "p", "Wales"}), AddOutcome::Stored);
    EXPECT_EQ(reopened->Top(1, kTopCount)->size(), 1u);
}

TEST_P(Store, ServersSharingADatabaseTakeAPOnlyOnce) {
    // Two stores stand for two server processes; every thread races for the same p.
    const std::unique_ptr<ScoreStore> other = OpenStore(db_->Address());
    std::atomic<int> stored{0}, used{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            ScoreStore& s = t % 2 ? *other : *store_;
            for (int round = 0; round < 5; ++round) {
                const AddOutcome outcome = s.Add({0, "Ann", t, "race" + std::to_string(round), ""});
                if (outcome == AddOutcome::Stored) ++stored;
                if (outcome == AddOutcome::NonceUsed) ++used;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stored, 5);
    EXPECT_EQ(used, 35);
    EXPECT_EQ(store_->Top(0, kTopCount)->size(), 5u);
}

TEST_P(Store, RowsKeepTheirTimeAndSenderAndCanBeRemoved) {
    const std::int64_t before = UnixNow();
    ASSERT_EQ(store_->Add({0, "Ann", 1500, "p1", "Wales"}, "source-a"), AddOutcome::Stored);
    ASSERT_EQ(store_->Add({1, "Bo", 900, "p2", ""}, "source-b"), AddOutcome::Stored);
    ASSERT_EQ(store_->Add({0, "Cy", 2000, "p3", ""}, "source-a"), AddOutcome::Stored);
    const std::int64_t after = UnixNow();
    const std::vector<StoredRow> rows = store_->List(std::nullopt, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Cy");  // the page's order: type, then best first
    EXPECT_EQ(rows[1].name, "Ann");
    EXPECT_EQ(rows[2].name, "Bo");
    EXPECT_EQ(rows[1].source, "source-a");
    EXPECT_EQ(rows[2].source, "source-b");
    for (const StoredRow& row : rows) {
        EXPECT_GE(row.storedAt, before - 1);
        EXPECT_LE(row.storedAt, after + 1);
    }
    EXPECT_EQ(store_->List(1, 10).size(), 1u);
    EXPECT_EQ(store_->List(0, 1).size(), 1u);

    EXPECT_EQ(store_->Remove({rows[1].id, rows[1].id, 424242}), 1);
    EXPECT_EQ(store_->RemoveSource("source-a"), 1);
    EXPECT_EQ(store_->RemoveSource("nobody"), 0);
    EXPECT_EQ(store_->Top(0, kTopCount)->size(), 0u);
    EXPECT_EQ(store_->Top(1, kTopCount), (std::vector<ScoreEntry>{{"Bo", "", 900}}));
}

// A result the table itself refuses is that result's failure (a 500), not
// an outage: no StoreUnavailable, and the next result is stored.
TEST_P(Store, AResultTheTableRefusesFailsAloneAndIsNoOutage) {
    EXPECT_EQ(store_->Add({0, "Ann", -1, "p1", ""}), AddOutcome::Failed);
    EXPECT_EQ(store_->Add({0, "Bo", 5, "p2", ""}), AddOutcome::Stored);
    EXPECT_EQ(store_->Top(0, kTopCount), (std::vector<ScoreEntry>{{"Bo", "", 5}}));
}

// SQL of the address's own backend, run as it is.
void Execute(const std::string& address, const char* postgresSql, const char* sqliteSql) {
    if (IsPostgresAddress(address)) {
        const std::unique_ptr<PGconn, void (*)(PGconn*)> db(PQconnectdb(address.c_str()), PQfinish);
        const std::unique_ptr<PGresult, void (*)(PGresult*)> made(PQexec(db.get(), postgresSql), PQclear);
        ASSERT_EQ(PQresultStatus(made.get()), PGRES_COMMAND_OK) << PQerrorMessage(db.get());
    } else {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(address.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sqliteSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
}

// The tables as the first servers made them, with one result.
void MakeFirstVersionTables(const std::string& address) {
    Execute(address, R"(
            CREATE TABLE scores (
                id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
                type smallint NOT NULL CHECK (type BETWEEN 0 AND 2),
                name text NOT NULL, country text NOT NULL,
                score bigint NOT NULL CHECK (score >= 0),
                nonce text NOT NULL UNIQUE,
                created_at timestamptz NOT NULL DEFAULT now());
            CREATE INDEX scores_by_type ON scores (type, score DESC, id);
            INSERT INTO scores (type, name, country, score, nonce, created_at)
                VALUES (2, 'Old', 'Peru', 300, 'old-p', to_timestamp(1700000000));)",
            R"(
            CREATE TABLE scores (
                id INTEGER PRIMARY KEY,
                type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),
                name TEXT NOT NULL, country TEXT NOT NULL,
                score INTEGER NOT NULL CHECK (score >= 0),
                nonce TEXT NOT NULL UNIQUE,
                created_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', 'now') AS INTEGER)));
            CREATE INDEX scores_by_type ON scores (type, score DESC, id);
            INSERT INTO scores (type, name, country, score, nonce, created_at)
                VALUES (2, 'Old', 'Peru', 300, 'old-p', 1700000000);)");
}

// Runs as the first servers that checked them kept them: the old result's,
// proved, and one whose result was removed before removing took runs too.
void AddFirstRunsTable(const std::string& address) {
    Execute(address, R"(
            CREATE TABLE runs (
                row_id bigint PRIMARY KEY, run bytea NOT NULL, size integer NOT NULL,
                state smallint NOT NULL DEFAULT 0, reason text NOT NULL DEFAULT '',
                cpu_us bigint NOT NULL DEFAULT 0, taken_at timestamptz,
                received_at timestamptz NOT NULL DEFAULT now());
            CREATE INDEX runs_waiting ON runs (state, row_id);
            INSERT INTO runs (row_id, run, size, state) SELECT id, 'proved', 6, 2 FROM scores;
            INSERT INTO runs (row_id, run, size) VALUES (4242, 'orphan', 6);)",
            R"(
            CREATE TABLE runs (
                row_id INTEGER PRIMARY KEY, run BLOB NOT NULL, size INTEGER NOT NULL,
                state INTEGER NOT NULL DEFAULT 0, reason TEXT NOT NULL DEFAULT '',
                cpu_us INTEGER NOT NULL DEFAULT 0, taken_at INTEGER NOT NULL DEFAULT 0,
                received_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', 'now') AS INTEGER)));
            CREATE INDEX runs_waiting ON runs (state, row_id);
            INSERT INTO runs (row_id, run, size, state) SELECT id, CAST('proved' AS BLOB), 6, 2 FROM scores;
            INSERT INTO runs (row_id, run, size) VALUES (4242, CAST('orphan' AS BLOB), 6);)");
}

class Upgrade : public ::testing::TestWithParam<Backend> {};

TEST_P(Upgrade, TablesOfTheFirstServersGainTheSenderAndKeepTheirRows) {
    const test::FreshDatabase db(GetParam());
    if (!db.Available()) GTEST_SKIP() << test::kNoPostgres;
    MakeFirstVersionTables(db.Address());
    for (int start = 0; start < 2; ++start) {  // the second start finds nothing to do
        const std::unique_ptr<ScoreStore> store = OpenStore(db.Address());
        EXPECT_EQ(store->Add({2, "Old", 301, "old-p", "Peru"}, "again"), AddOutcome::NonceUsed);
        ASSERT_EQ(store->Add({2, "New", 500 + start, "new-p" + std::to_string(start), ""}, "sender"),
                  AddOutcome::Stored);
    }
    const std::vector<StoredRow> rows = OpenStore(db.Address())->List(2, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].name, "Old");
    EXPECT_EQ(rows[2].storedAt, 1700000000);
    EXPECT_EQ(rows[2].source, "");
    EXPECT_EQ(rows[0].source, "sender");
}

TEST_P(Upgrade, OlderRunsFollowTheirRowsAndOrphanedOnesGo) {
    const test::FreshDatabase db(GetParam());
    if (!db.Available()) GTEST_SKIP() << test::kNoPostgres;
    MakeFirstVersionTables(db.Address());
    AddFirstRunsTable(db.Address());
    const std::unique_ptr<ScoreStore> store = OpenStore(db.Address());
    const std::unique_ptr<RunQueue> runs =
        OpenRunQueue(db.Address(), {static_cast<std::size_t>(16), 1000, 1ll << 40});
    EXPECT_FALSE(runs->Run(4242));
    const std::vector<ScoreEntry> shown = runs->Top(2, kTopCount, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "Old");
    EXPECT_EQ(shown[0].run, RunState::Verified);
    EXPECT_EQ(runs->Run(shown[0].id), "proved");

    // A new run is checked against its own row, and the orphan is no longer queued.
    ASSERT_EQ(store->Add({2, "New", 500, "new-p", ""}), AddOutcome::Stored);
    ASSERT_EQ(runs->AttachNow("new-p", "new run"), AttachOutcome::Queued);
    const std::optional<RunJob> job = runs->Take();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->run, "new run");
    EXPECT_EQ(job->type, 2);
    EXPECT_EQ(job->score, 500);
    EXPECT_GT(job->rowId, shown[0].id);
    EXPECT_FALSE(runs->Take());

    EXPECT_EQ(store->Remove({shown[0].id}), 1);
    EXPECT_FALSE(runs->Run(shown[0].id));
    EXPECT_TRUE(runs->Top(2, kTopCount, false).empty());
}

// A run that waited on a server before runs named their simulation learns
// it from its own header, so that the checker of its simulation takes it.
TEST_P(Upgrade, AWaitingRunLearnsItsSimulationFromItsHeader) {
    const test::FreshDatabase db(GetParam());
    if (!db.Available()) GTEST_SKIP() << test::kNoPostgres;
    {
        const std::unique_ptr<ScoreStore> store = OpenStore(db.Address());
        ASSERT_EQ(store->Add({1, "Old", 300, "old-p", ""}), AddOutcome::Stored);
        ASSERT_EQ(store->Add({1, "Cut", 200, "cut-p", ""}), AddOutcome::Stored);
        const std::unique_ptr<RunQueue> runs = OpenRunQueue(db.Address(), {});
        // Magic, format 3, then the simulation 0123456789abcdef, little-endian.
        const std::string header("GWRN\x03\x00\xef\xcd\xab\x89\x67\x45\x23\x01 and the rest", 28);
        ASSERT_EQ(runs->AttachNow("old-p", header), AttachOutcome::Queued);
        ASSERT_EQ(runs->AttachNow("cut-p", "GWRN"), AttachOutcome::Queued);
    }
    // As the server before kept them.
    Execute(db.Address(),
            "ALTER TABLE runs DROP COLUMN simulation; ALTER TABLE attempts DROP COLUMN bound; "
            "UPDATE scores_schema SET version = 4;",
            "ALTER TABLE runs DROP COLUMN simulation; ALTER TABLE attempts DROP COLUMN bound; "
            "PRAGMA user_version = 4;");
    const std::unique_ptr<ScoreStore> store = OpenStore(db.Address());
    const std::unique_ptr<RunQueue> runs = OpenRunQueue(db.Address(), {});
    const std::vector<ScoreEntry> all = runs->Top(1, kTopCount, true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].simulation, "0123456789abcdef");
    EXPECT_EQ(all[1].simulation, "") << "a run too short to name one";
    EXPECT_FALSE(runs->Take(",fedcba9876543210,"));
    const std::optional<RunJob> job = runs->Take(",fedcba9876543210,0123456789abcdef,");
    ASSERT_TRUE(job);
    EXPECT_EQ(job->rowId, all[0].id);
}

INSTANTIATE_TEST_SUITE_P(Backends, Upgrade, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& tc) { return std::string(test::BackendName(tc.param)); });

INSTANTIATE_TEST_SUITE_P(Backends, Store, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& tc) { return std::string(test::BackendName(tc.param)); });

TEST(OpenStore, ChoosesTheBackendByTheAddress) {
    EXPECT_TRUE(IsPostgresAddress("postgresql://scores@db/scores"));
    EXPECT_TRUE(IsPostgresAddress("postgres://localhost"));
    EXPECT_FALSE(IsPostgresAddress("scores.db"));
    EXPECT_FALSE(IsPostgresAddress("/var/lib/gravewake-scores/postgresql.db"));
}

TEST(OpenStore, AnUnreachableDatabaseIsAnErrorWithoutItsPassword) {
    try {
        OpenStore("postgresql://scores:hunter2@127.0.0.1:1/scores?connect_timeout=2");
        FAIL() << "opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
    }
    EXPECT_THROW(OpenStore("/nonexistent-folder/scores.db"), StoreError);
}

}  // namespace
}  // namespace gw::scores
