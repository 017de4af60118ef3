// An empty database of either backend, for tests that run against both.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "tests/server/temp_dir.h"

namespace gw::scores::test {

enum class Backend { Sqlite, Postgres };

inline const char* BackendName(Backend backend) {
    return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}
inline void PrintTo(Backend backend, std::ostream* os) {
    *os << BackendName(backend);
}

inline constexpr const char* kNoPostgres =
    "PostgreSQL is not installed (no initdb and pg_ctl under /usr/lib/postgresql, in GW_PG_BINDIR or on "
    "PATH)";

class FreshDatabase {
public:
    explicit FreshDatabase(Backend backend);

    // False only for PostgreSQL when it is not installed.
    bool Available() const { return !address_.empty(); }
    // What --db takes.
    const std::string& Address() const { return address_; }

private:
    std::unique_ptr<TempDir> dir_;
    std::string address_;
};

}  // namespace gw::scores::test
