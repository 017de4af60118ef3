#include "server/postgres_store.h"
#include "server/score_store.h"
#include "server/sqlite_store.h"

namespace gw::scores {

bool IsPostgresAddress(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

std::string RedactedAddress(const std::string& db) {
    std::string text = db;
    // postgresql://user:PASSWORD@host/...
    if (IsPostgresAddress(text)) {
        const std::size_t start = text.find("://") + 3;
        const std::size_t at = text.find('@', start);
        const std::size_t colon = text.find(':', start);
        if (at != std::string::npos && colon < at) text.replace(colon + 1, at - colon - 1, "***");
    }
    // ...?password=PASSWORD&... or "password=PASSWORD" in a key=value string
    for (std::size_t from = 0; (from = text.find("password=", from)) != std::string::npos;) {
        from += 9;
        const std::size_t end = text.find_first_of("& ", from);
        text.replace(from, (end == std::string::npos ? text.size() : end) - from, "***");
    }
    return text;
}

std::unique_ptr<ScoreStore> OpenStore(const std::string& db, StoreLimits limits) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresStore>(db, limits);
    return std::make_unique<SqliteStore>(db, limits);
}

}  // namespace gw::scores
