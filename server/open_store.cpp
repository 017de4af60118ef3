#include "server/postgres_store.h"
#include "server/score_store.h"
#include "server/sqlite_store.h"

namespace gw::scores {

bool IsPostgresAddress(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::unique_ptr<ScoreStore> OpenStore(const std::string& db) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresStore>(db);
    return std::make_unique<SqliteStore>(db);
}

}  // namespace gw::scores
