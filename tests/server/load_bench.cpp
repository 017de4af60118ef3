// The load test's traffic, as large as asked, against an in-process server:
//   server_load_bench [--db WHERE] [--clients N] [--submissions N]
// WHERE is a SQLite file (default: a temporary one), a postgresql://
// address, or "temp-postgres" for a cluster of its own.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/score_store.h"
#include "tests/server/load_driver.h"
#include "tests/server/running_server.h"
#include "tests/server/temp_dir.h"
#include "tests/server/temp_postgres.h"

using namespace gw::scores;

int main(int argc, char** argv) {
    std::string db;
    int clients = 8;
    int each = 250;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--db")
            db = argv[i + 1];
        else if (name == "--clients")
            clients = std::atoi(argv[i + 1]);
        else if (name == "--submissions")
            each = std::atoi(argv[i + 1]);
    }
    if (clients < 1 || each < 1) {
        std::fprintf(stderr, "usage: server_load_bench [--db WHERE] [--clients N] [--submissions N]\n");
        return 2;
    }
    const test::TempDir dir;
    std::unique_ptr<test::TempPostgres> cluster;
    if (db.empty()) db = dir.File("scores.db");
    if (db == "temp-postgres") {
        const auto bin = test::TempPostgres::FindBinaries();
        if (!bin) {
            std::fprintf(stderr, "PostgreSQL is not installed\n");
            return 1;
        }
        cluster = std::make_unique<test::TempPostgres>(*bin);
        db = cluster->NewDatabase();
    }
    const std::unique_ptr<ScoreStore> store = OpenStore(db);
    const Secret key = Secret::Random();
    test::LoadOutcome outcome;
    {
        const test::RunningServer server(*store, key, {clients * each, std::chrono::seconds(300)});
        outcome = test::RunLoad(server.Port(), clients, each);
    }
    std::printf(
        "%s: %zu of %d submissions answered OK (%d failed) from %d clients in %.3f s: %.0f requests/s, "
        "%.0f submissions/s\n",
        IsPostgresAddress(db) ? "PostgreSQL" : "SQLite", outcome.sent.size(), clients * each,
        outcome.failures, clients, outcome.seconds, outcome.requests / outcome.seconds,
        clients * each / outcome.seconds);
    return outcome.failures == 0 ? 0 : 1;
}
