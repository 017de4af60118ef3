// The database a server bench fills: --db as given (a SQLite file or a
// postgresql:// address), a temporary SQLite file when none is given, or a
// PostgreSQL cluster of the bench's own for "temp-postgres".
#pragma once

#include <memory>
#include <string>

#include "tests/server/temp_dir.h"
#include "tests/server/temp_postgres.h"

namespace gw::scores::test {

class BenchDatabase {
public:
    explicit BenchDatabase(std::string db);

    // Empty when PostgreSQL was asked for and is not installed.
    const std::string& Address() const { return address_; }

private:
    TempDir dir_;
    std::unique_ptr<TempPostgres> cluster_;
    std::string address_;
};

}  // namespace gw::scores::test
