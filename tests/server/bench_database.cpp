#include "tests/server/bench_database.h"

#include <utility>

namespace gw::scores::test {

BenchDatabase::BenchDatabase(std::string db) : address_(std::move(db)) {
    if (address_.empty()) address_ = dir_.File("scores.db");
    if (address_ != "temp-postgres") return;
    address_.clear();
    if (const auto bin = TempPostgres::FindBinaries()) {
        cluster_ = std::make_unique<TempPostgres>(*bin);
        address_ = cluster_->NewDatabase();
    }
}

}  // namespace gw::scores::test
