// What the server's benches share: their command line, and the database
// they fill.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "tests/server/temp_dir.h"
#include "tests/server/temp_postgres.h"

namespace gw::scores::test {

// "--db WHERE" and "--name N" for each of `numbers`, each in place of its
// default; false on any other word or a missing value.
bool ReadBenchOptions(int argc, char** argv, std::string& db,
                      std::initializer_list<std::pair<std::string_view, int*>> numbers);

// --db as given (a SQLite file or a postgresql:// address), a temporary
// SQLite file when none is given, or a PostgreSQL cluster of the bench's
// own for "temp-postgres".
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
