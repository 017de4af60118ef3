// The load test's traffic, as large as asked, against an in-process server:
//   server_load_bench [--db WHERE] [--clients N] [--submissions N] [--page-requests N]
// then checks that every result answered OK is in the store, and with
// --page-requests measures the world page. WHERE is a SQLite file (default: a temporary one), a postgresql://
// address, or "temp-postgres" for a cluster of its own.
#include <cstdio>
#include <set>
#include <string>

#include "server/score_store.h"
#include "tests/server/bench_database.h"
#include "tests/server/load_driver.h"
#include "tests/server/running_server.h"

using namespace gw::scores;

int main(int argc, char** argv) {
    std::string db;
    int clients = 8;
    int each = 250;
    int pages = 0;
    const bool read = test::ReadBenchOptions(
        argc, argv, db, {{"--clients", &clients}, {"--submissions", &each}, {"--page-requests", &pages}});
    if (!read || clients < 1 || each < 1 || pages < 0) {
        std::fprintf(stderr,
                     "usage: server_load_bench [--db WHERE] [--clients N] [--submissions N] "
                     "[--page-requests N]\n");
        return 2;
    }
    const test::BenchDatabase database(db);
    if (database.Address().empty()) {
        std::fprintf(stderr, "PostgreSQL is not installed\n");
        return 1;
    }
    db = database.Address();
    const std::unique_ptr<ScoreStore> store = OpenStore(db);
    const Secret key = Secret::Random();
    test::LoadOutcome outcome;
    test::PageOutcome page;
    {
        const test::RunningServer server(*store, key, {clients * each, std::chrono::seconds(300)});
        outcome = test::RunLoad(server.Port(), clients, each);
        if (pages > 0) page = test::RunPageLoad(server.Port(), clients, pages);
    }
    // Every result answered OK must be in the table: the scores are unique.
    std::set<std::int64_t> stored;
    for (int type = 0; type < 3; ++type)
        for (const ScoreEntry& e : store->Top(type, clients * each + 1).value_or(std::vector<ScoreEntry>{}))
            stored.insert(e.score);
    std::size_t lost = 0;
    for (const auto& r : outcome.sent) lost += stored.count(r.score) == 0 ? 1 : 0;
    std::printf(
        "%s: %zu of %d submissions answered OK (%d failed) from %d clients in %.3f s: %.0f requests/s, "
        "%.0f submissions/s\n",
        IsPostgresAddress(db) ? "PostgreSQL" : "SQLite", outcome.sent.size(), clients * each,
        outcome.failures, clients, outcome.seconds, outcome.requests / outcome.seconds,
        clients * each / outcome.seconds);
    std::printf("%zu answered OK, %zu of them not in the table\n", outcome.sent.size(), lost);
    if (pages > 0)
        std::printf(
            "world page: %d of %d answered whole (%d failed) from %d clients in %.3f s: %.0f requests/s\n",
            page.answered, clients * pages, page.failures, clients, page.seconds,
            page.answered / page.seconds);
    return outcome.failures == 0 && lost == 0 && page.failures == 0 ? 0 : 1;
}
