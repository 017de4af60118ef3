// The same expectations of both backends.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

TEST_P(Store, APIsTakenOnceWhateverItCarries) {
    ASSERT_EQ(store_->Add({0, "Ann", 1500, "p", ""}), AddOutcome::Stored);
    EXPECT_EQ(store_->Add({0, "Ann", 1500, "p", ""}), AddOutcome::NonceUsed);
    EXPECT_EQ(store_->Add({2, "Bo", 99, "p", "Peru"}), AddOutcome::NonceUsed);
    EXPECT_EQ(store_->Top(0, kTopCount)->size(), 1u);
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
    EXPECT_EQ(reopened->Add({1, "Ann", 1500, "p", "Wales"}), AddOutcome::NonceUsed);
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
