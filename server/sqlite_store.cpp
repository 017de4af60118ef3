#include "server/sqlite_store.h"

#include <sqlite3.h>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS scores (
    id INTEGER PRIMARY KEY,
    type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),
    name TEXT NOT NULL,
    country TEXT NOT NULL,
    score INTEGER NOT NULL CHECK (score >= 0),
    nonce TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', 'now') AS INTEGER))
);
CREATE INDEX IF NOT EXISTS scores_by_type ON scores (type, score DESC, id);
)";

constexpr const char* kAdd =
    "INSERT INTO scores (type, name, country, score, nonce) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (nonce) DO NOTHING";

constexpr const char* kTop =
    "SELECT name, country, score FROM scores WHERE type = ?1 ORDER BY score DESC, id LIMIT ?2";

// Resets the statement however the caller leaves, so a failed step never
// keeps a read transaction open.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteStore::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(const std::string& path) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK)
        throw StoreError("cannot open " + path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)));
    sqlite3_extended_result_codes(db_.get(), 1);
    // Another process may hold the write lock for a moment.
    sqlite3_busy_timeout(db_.get(), 5000);
    Execute("PRAGMA journal_mode = WAL");
    // An answered "OK" survives a power cut.
    Execute("PRAGMA synchronous = FULL");
    Execute(kSchema);
    add_ = Prepare(kAdd);
    top_ = Prepare(kTop);
}

void SqliteStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : sqlite3_errmsg(db_.get());
        sqlite3_free(message);
        throw StoreError("sqlite: " + why);
    }
}

SqliteStore::Statement SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_.get()));
    return Statement(statement);
}

AddOutcome SqliteStore::Add(const protocol::Result& result) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = add_.get();
    const ResetOnExit reset{s};
    const bool bound = sqlite3_bind_int(s, 1, result.type) == SQLITE_OK &&
                       sqlite3_bind_text(s, 2, result.name.data(), static_cast<int>(result.name.size()),
                                         SQLITE_TRANSIENT) == SQLITE_OK &&
                       sqlite3_bind_text(s, 3, result.country.data(), static_cast<int>(result.country.size()),
                                         SQLITE_TRANSIENT) == SQLITE_OK &&
                       sqlite3_bind_int64(s, 4, result.score) == SQLITE_OK &&
                       sqlite3_bind_text(s, 5, result.nonce.data(), static_cast<int>(result.nonce.size()),
                                         SQLITE_TRANSIENT) == SQLITE_OK;
    if (!bound || sqlite3_step(s) != SQLITE_DONE) {
        LogLineAs(kProgramName, "storing a result failed: %s", sqlite3_errmsg(db_.get()));
        return AddOutcome::Failed;
    }
    return sqlite3_changes(db_.get()) == 1 ? AddOutcome::Stored : AddOutcome::NonceUsed;
}

std::optional<std::vector<ScoreEntry>> SqliteStore::Top(int type, int count) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = top_.get();
    const ResetOnExit reset{s};
    if (sqlite3_bind_int(s, 1, type) != SQLITE_OK || sqlite3_bind_int(s, 2, count) != SQLITE_OK)
        return std::nullopt;
    std::vector<ScoreEntry> entries;
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW)
        entries.push_back({Text(s, 0), Text(s, 1), sqlite3_column_int64(s, 2)});
    if (step != SQLITE_DONE) {
        LogLineAs(kProgramName, "reading the scores failed: %s", sqlite3_errmsg(db_.get()));
        return std::nullopt;
    }
    return entries;
}

}  // namespace gw::scores
