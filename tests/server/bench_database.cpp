/*
 * Turns a bench's command line into option values and its --db word into a database address; a
 * temporary file or cluster lasts as long as the BenchDatabase object.
 */
#include "tests/server/bench_database.h"

#include <cstdlib>
#include <utility>

namespace gw::scores::test {

bool ReadBenchOptions(int argc, char** argv, std::string& db,
                      std::initializer_list<std::pair<std::string_view, int*>> numbers) {
    // Words are taken in pairs: `--db x --n 5` is read at i = 1 and i = 3.
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) return false;
        if (name == "--db") {
            db = argv[i + 1];
            continue;
        }
        bool known = false;
        for (const auto& [option, value] : numbers)
            if (name == option) {
                *value = std::atoi(argv[i + 1]);
                known = true;
            }
        if (!known) return false;
    }
    return true;
}

BenchDatabase::BenchDatabase(std::string db) : address_(std::move(db)) {
    if (address_.empty()) address_ = dir_.File("scores.db");
    if (address_ != "temp-postgres") return;
    // Cleared first, so the address stays empty when no binaries are found.
    address_.clear();
    if (const auto bin = TempPostgres::FindBinaries()) {
        cluster_ = std::make_unique<TempPostgres>(*bin);
        address_ = cluster_->NewDatabase();
    }
}

}  // namespace gw::scores::test
