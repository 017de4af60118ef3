// Many players at once: every submission answered "OK" is on the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "server/score_store.h"
#include "tests/server/fresh_database.h"
#include "tests/server/load_driver.h"
#include "tests/server/running_server.h"

namespace gw::scores {
namespace {

using test::Backend;

class Load : public ::testing::TestWithParam<Backend> {};

// Clients 0 to 7 spread over the three types as 150, 150 and 100 results, so a limit of 400 rows
// per type cannot cut any off.
TEST_P(Load, EightClientsOfFiftySubmissionsLoseNothing) {
    constexpr int kClients = 8;
    constexpr int kEach = 50;
    const test::FreshDatabase db(GetParam());
    if (!db.Available()) GTEST_SKIP() << test::kNoPostgres;
    const std::unique_ptr<ScoreStore> store = OpenStore(db.Address());
    const Secret key = Secret::Random();
    test::LoadOutcome outcome;
    {
        // All clients share one address, so the rate limit has to allow the full 400 submissions.
        // The server ends with this block, before the store is read.
        const test::RunningServer server(*store, key, {kClients * kEach, std::chrono::seconds(300)});
        outcome = test::RunLoad(server.Port(), kClients, kEach);
    }
    EXPECT_EQ(outcome.failures, 0);
    // Checked before the comparison, so that two equally short lists cannot pass as equal.
    ASSERT_EQ(outcome.sent.size(), static_cast<std::size_t>(kClients * kEach));

    std::vector<ScoreEntry> stored, sent;
    for (int type = 0; type < 3; ++type) {
        const auto top = store->Top(type, kClients * kEach);
        ASSERT_TRUE(top);
        stored.insert(stored.end(), top->begin(), top->end());
    }
    for (const protocol::Result& r : outcome.sent) sent.push_back({r.name, r.country, r.score});
    // Scores are unique across clients, so sorting by them puts both lists in one definite order.
    // The comparison then covers name and country too, and would show a row that was altered,
    // doubled or never sent.
    const auto byScore = [](const ScoreEntry& a, const ScoreEntry& b) { return a.score < b.score; };
    std::sort(stored.begin(), stored.end(), byScore);
    std::sort(sent.begin(), sent.end(), byScore);
    EXPECT_EQ(stored, sent);

    std::printf(
        "[ load     ] %s: %d submissions from %d clients in %.3f s: %.0f requests/s (%.0f submissions/s)\n",
        test::BackendName(GetParam()), kClients * kEach, kClients, outcome.seconds,
        outcome.requests / outcome.seconds, kClients * kEach / outcome.seconds);
}

INSTANTIATE_TEST_SUITE_P(Backends, Load, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& tc) { return std::string(test::BackendName(tc.param)); });

}  // namespace
}  // namespace gw::scores
