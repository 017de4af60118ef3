/*
 * Turns a backend choice into a database address: a file path in a temporary directory, or a new
 * database in the shared PostgreSQL cluster, and an empty address when there is no cluster.
 */
#include "tests/server/fresh_database.h"

#include "tests/server/temp_postgres.h"

namespace gw::scores::test {

FreshDatabase::FreshDatabase(Backend backend) {
    if (backend == Backend::Sqlite) {
        dir_ = std::make_unique<TempDir>();
        address_ = dir_->File("scores.db");
    } else if (TempPostgres* cluster = SharedPostgres()) {
        address_ = cluster->NewDatabase();
    }
}

}  // namespace gw::scores::test
