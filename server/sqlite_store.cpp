#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

namespace {

// The tables as the first servers made them; the steps below bring them up
// to date, one PRAGMA user_version at a time.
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

// Step n takes the tables from version n to n + 1. Rows are kept.
constexpr const char* kMigrations[] = {
    // 1: who sent it, as a keyed hash of the address.
    "ALTER TABLE scores ADD COLUMN source TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX scores_by_source ON scores (source);",
    // 2: a run lives and dies with its row, and an id is never given again,
    // so a run's address, or a verdict still being reached, can never name
    // another result. Proved results get an index of their own (a run keeps
    // its row's type and score, which never change), so the page finds them
    // without walking past every unproved one.
    R"(
CREATE TABLE scores_kept (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),
    name TEXT NOT NULL,
    country TEXT NOT NULL,
    score INTEGER NOT NULL CHECK (score >= 0),
    nonce TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', 'now') AS INTEGER)),
    source TEXT NOT NULL DEFAULT ''
);
INSERT INTO scores_kept (id, type, name, country, score, nonce, created_at, source)
    SELECT id, type, name, country, score, nonce, created_at, source FROM scores;
DROP TABLE scores;
ALTER TABLE scores_kept RENAME TO scores;
CREATE INDEX scores_by_type ON scores (type, score DESC, id);
CREATE INDEX scores_by_source ON scores (source);
CREATE TABLE IF NOT EXISTS runs (
    row_id INTEGER PRIMARY KEY,
    run BLOB NOT NULL,
    size INTEGER NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    reason TEXT NOT NULL DEFAULT '',
    cpu_us INTEGER NOT NULL DEFAULT 0,
    taken_at INTEGER NOT NULL DEFAULT 0,
    received_at INTEGER NOT NULL DEFAULT (CAST(strftime('%s', 'now') AS INTEGER))
);
CREATE INDEX IF NOT EXISTS runs_waiting ON runs (state, row_id);
DELETE FROM runs WHERE row_id NOT IN (SELECT id FROM scores);
ALTER TABLE runs ADD COLUMN type INTEGER NOT NULL DEFAULT 0;
ALTER TABLE runs ADD COLUMN score INTEGER NOT NULL DEFAULT 0;
UPDATE runs SET (type, score) = (SELECT s.type, s.score FROM scores s WHERE s.id = runs.row_id);
CREATE INDEX runs_proved ON runs (type, score DESC, row_id) WHERE state = 2;
CREATE TRIGGER scores_take_their_runs AFTER DELETE ON scores BEGIN
    DELETE FROM runs WHERE row_id = old.id;
END;
)",
    // 3: runs are queued, counted and kept per sender (a keyed hash of its
    // address, as scores.source), who take turns at the checker; a
    // rejected run keeps its hash, not its bytes.
    R"(
ALTER TABLE runs ADD COLUMN sender TEXT NOT NULL DEFAULT '';
ALTER TABLE runs ADD COLUMN hash TEXT NOT NULL DEFAULT '';
CREATE INDEX runs_by_sender ON runs (sender, state);
CREATE TABLE run_turns (sender TEXT PRIMARY KEY, turn INTEGER NOT NULL);
CREATE INDEX run_turns_by_turn ON run_turns (turn);
UPDATE runs SET run = x'' WHERE state = 3;
)",
    // 4: a run names the attempt its game was played in, and one attempt
    // gives one result its run; the attempts' start and end as the server
    // stamped them, in milliseconds.
    R"(
ALTER TABLE runs ADD COLUMN attempt TEXT;
CREATE UNIQUE INDEX runs_by_attempt ON runs (attempt);
CREATE TABLE attempts (id TEXT PRIMARY KEY, started_ms INTEGER NOT NULL, ended_ms INTEGER);
CREATE INDEX attempts_by_start ON attempts (started_ms);
)",
    // 5: a run names the simulation that recorded it (the header's u64 at
    // byte 6, little-endian, as 16 hex digits), and only a server with a
    // checker of that simulation takes it. An attempt that gave a run stays
    // spent when its row is removed.
    R"(
ALTER TABLE attempts ADD COLUMN bound INTEGER NOT NULL DEFAULT 0;
UPDATE attempts SET bound = 1 WHERE id IN (SELECT attempt FROM runs WHERE attempt IS NOT NULL);
ALTER TABLE runs ADD COLUMN simulation TEXT NOT NULL DEFAULT '';
UPDATE runs SET simulation = lower(hex(substr(run, 14, 1)) || hex(substr(run, 13, 1)) ||
    hex(substr(run, 12, 1)) || hex(substr(run, 11, 1)) || hex(substr(run, 10, 1)) ||
    hex(substr(run, 9, 1)) || hex(substr(run, 8, 1)) || hex(substr(run, 7, 1)))
  WHERE length(run) >= 14;
)",
};

// A p already taken by this very result is a retry (its first answer may
// have been lost, or have come after the deadline): it counts as stored,
// and no second row is made. A p taken by another result is spent.
constexpr const char* kAdd =
    "INSERT INTO scores (type, name, country, score, nonce, source) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
    "ON CONFLICT (nonce) DO UPDATE SET nonce = excluded.nonce WHERE scores.type = excluded.type AND "
    "scores.name = excluded.name AND scores.country = excluded.country AND scores.score = excluded.score";

constexpr const char* kTop =
    "SELECT name, country, score FROM scores WHERE type = ?1 ORDER BY score DESC, id LIMIT ?2";

constexpr const char* kList =
    "SELECT id, type, name, country, score, created_at, source FROM scores "
    "WHERE ?1 IS NULL OR type = ?1 ORDER BY type, score DESC, id LIMIT ?2";

constexpr const char* kRemove = "DELETE FROM scores WHERE id = ?1";
constexpr const char* kRemoveSource = "DELETE FROM scores WHERE source = ?1";

// What waiting, or freeing space, or the operator may mend: a 503, not a 500.
bool CannotNow(int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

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

bool BindText(sqlite3_stmt* s, int index, const std::string& text) {
    return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 1));
}

}  // namespace

class SqliteStore::Connection {
public:
    explicit Connection(const std::string& path) {
        const int opened = sqlite3_open_v2(
            path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (opened != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
            sqlite3_close_v2(db_);
            throw StoreError("cannot open " + path + ": " + why);
        }
        sqlite3_extended_result_codes(db_, 1);
    }
    ~Connection() {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    std::string Error() const { return sqlite3_errmsg(db_); }

    // Prepared once and kept; nothing when it cannot be (the error says why).
    sqlite3_stmt* Statement(const char* sql) {
        const auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            return nullptr;
        statements_.emplace(sql, statement);
        return statement;
    }

    int Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    void ExecuteOrThrow(const char* sql) {
        if (Execute(sql) != SQLITE_OK) throw StoreError("sqlite: " + Error());
    }

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
};

class SqliteStore::ReadLease {
public:
    ReadLease(SqliteStore& store, Clock::time_point deadline) : store_(store) {
        {
            std::unique_lock lock(store_.readersMutex_);
            if (store_.readerReturned_.wait_until(lock, deadline,
                                                  [&] { return !store_.idleReaders_.empty(); })) {
                connection_ = std::move(store_.idleReaders_.back());
                store_.idleReaders_.pop_back();
            }
        }
        if (!connection_) store_.log_.Fail("no free connection to read within the wait");
        sqlite3_busy_timeout(connection_->db(), MillisecondsUntil(deadline));
    }
    ~ReadLease() {
        {
            std::lock_guard lock(store_.readersMutex_);
            store_.idleReaders_.push_back(std::move(connection_));
        }
        store_.readerReturned_.notify_one();
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    Connection& operator*() const { return *connection_; }

private:
    SqliteStore& store_;
    std::unique_ptr<Connection> connection_;
};

SqliteStore::SqliteStore(const std::string& path, StoreLimits limits) : limits_(limits) {
    writer_ = std::make_unique<Connection>(path);
    // Another process may hold the write lock for a moment while we start.
    sqlite3_busy_timeout(writer_->db(), 5000);
    writer_->ExecuteOrThrow("PRAGMA journal_mode = WAL");
    // An answered "OK" survives a power cut.
    writer_->ExecuteOrThrow("PRAGMA synchronous = FULL");
    writer_->ExecuteOrThrow(kSchema);
    Migrate();
    for (std::size_t i = 0; i < std::max<std::size_t>(limits_.connections, 1); ++i)
        idleReaders_.push_back(std::make_unique<Connection>(path));
    if (sqlite3_db_readonly(writer_->db(), "main") == 1)
        LogLineAs(kProgramName, "%s is read-only: results will be refused until it can be written",
                  path.c_str());
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::Migrate() {
    const auto version = [&] {
        sqlite3_stmt* s = writer_->Statement("PRAGMA user_version");
        if (!s) throw StoreError("sqlite: " + writer_->Error());
        const ResetOnExit reset{s};
        if (sqlite3_step(s) != SQLITE_ROW) throw StoreError("sqlite: " + writer_->Error());
        return static_cast<std::size_t>(sqlite3_column_int(s, 0));
    };
    constexpr std::size_t kLatest = std::size(kMigrations);
    if (version() >= kLatest) return;  // nothing to write, so a read-only file still serves its page
    writer_->ExecuteOrThrow("BEGIN IMMEDIATE");
    try {
        // Another server may have done it while we waited for the lock.
        for (std::size_t v = version(); v < kLatest; ++v) {
            writer_->ExecuteOrThrow(kMigrations[v]);
            const std::string set = "PRAGMA user_version = " + std::to_string(v + 1);
            writer_->ExecuteOrThrow(set.c_str());
        }
        writer_->ExecuteOrThrow("COMMIT");
    } catch (...) {
        writer_->Execute("ROLLBACK");
        throw;
    }
}

template <typename Body>
auto SqliteStore::Write(Body&& body) {
    const Clock::time_point deadline = Clock::now() + limits_.wait;
    std::unique_lock turn(writeTurn_, std::defer_lock);
    if (!turn.try_lock_until(deadline)) log_.Fail("no turn to write within the wait");
    sqlite3_busy_timeout(writer_->db(), MillisecondsUntil(deadline));
    return body(*writer_);
}

AddOutcome SqliteStore::Insert(const protocol::Result& result, const std::string& source) {
    PendingAdd me{result, source, Clock::now() + limits_.wait, false, AddOutcome::Failed, false, {}};
    return batches_.Add(
        me, [this](const std::vector<PendingAdd*>& batch) { CommitTogether(batch); }, log_);
}

void SqliteStore::CommitTogether(const std::vector<PendingAdd*>& batch) {
    const Clock::time_point deadline = EarliestDeadline(batch);
    // A rolled-back batch stored nothing, whatever its rows said before.
    const auto failAll = [&](bool unavailable, const std::string& why) {
        for (PendingAdd* add : batch) {
            add->outcome = AddOutcome::Failed;
            add->unavailable = unavailable;
            add->why = why;
        }
    };
    std::unique_lock turn(writeTurn_, std::defer_lock);
    if (!turn.try_lock_until(deadline)) return failAll(true, "no turn to write within the wait");
    Connection& c = *writer_;
    sqlite3_busy_timeout(c.db(), MillisecondsUntil(deadline));
    const auto trouble = [&](int code) {
        const std::string why = "storing results failed: " + c.Error();
        c.Execute("ROLLBACK");
        failAll(CannotNow(code), why);
    };
    int code = c.Execute("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return trouble(code);
    sqlite3_stmt* s = c.Statement(kAdd);
    if (!s) return trouble(sqlite3_errcode(c.db()));
    for (PendingAdd* add : batch) {
        const ResetOnExit reset{s};
        const protocol::Result& r = add->result;
        code = SQLITE_MISUSE;
        if (sqlite3_bind_int(s, 1, r.type) == SQLITE_OK && BindText(s, 2, r.name) &&
            BindText(s, 3, r.country) && sqlite3_bind_int64(s, 4, r.score) == SQLITE_OK &&
            BindText(s, 5, r.nonce) && BindText(s, 6, add->source))
            code = sqlite3_step(s);
        if (code == SQLITE_DONE) {
            add->outcome = sqlite3_changes(c.db()) == 1 ? AddOutcome::Stored : AddOutcome::NonceUsed;
        } else if (CannotNow(code)) {
            return trouble(code);
        } else {
            // This result alone: the others go on.
            add->outcome = AddOutcome::Failed;
            add->why = "storing a result failed: " + c.Error();
        }
    }
    // Nothing counts as stored until the commit is on the disk.
    code = c.Execute("COMMIT");
    if (code != SQLITE_OK) return trouble(code);
}

template <typename Row, typename Bind, typename Take>
std::optional<std::vector<Row>> SqliteStore::Read(const char* what, const char* sql, Bind bind, Take take) {
    const ReadLease lease(*this, Clock::now() + limits_.wait);
    Connection& c = *lease;
    sqlite3_stmt* s = c.Statement(sql);
    int step = SQLITE_ERROR;
    std::vector<Row> rows;
    if (s) {
        const ResetOnExit reset{s};
        if (bind(s))
            while ((step = sqlite3_step(s)) == SQLITE_ROW) rows.push_back(take(s));
        if (step == SQLITE_DONE) return rows;
    }
    const std::string why = std::string(what) + " failed: " + c.Error();
    if (CannotNow(s ? step : sqlite3_errcode(c.db()))) log_.Fail(why);
    LogLineAs(kProgramName, "%s", why.c_str());
    return std::nullopt;
}

std::optional<std::vector<ScoreEntry>> SqliteStore::Top(int type, int count) {
    return Read<ScoreEntry>(
        "reading the scores", kTop,
        [&](sqlite3_stmt* s) {
            return sqlite3_bind_int(s, 1, type) == SQLITE_OK && sqlite3_bind_int(s, 2, count) == SQLITE_OK;
        },
        [](sqlite3_stmt* s) {
            return ScoreEntry{Text(s, 0), Text(s, 1), sqlite3_column_int64(s, 2)};
        });
}

std::vector<StoredRow> SqliteStore::List(std::optional<int> type, int count) {
    std::optional<std::vector<StoredRow>> rows = Read<StoredRow>(
        "listing the scores", kList,
        [&](sqlite3_stmt* s) {
            const int boundType = type ? sqlite3_bind_int(s, 1, *type) : sqlite3_bind_null(s, 1);
            return boundType == SQLITE_OK && sqlite3_bind_int(s, 2, count) == SQLITE_OK;
        },
        [](sqlite3_stmt* s) {
            return StoredRow{sqlite3_column_int64(s, 0), sqlite3_column_int(s, 1),   Text(s, 2), Text(s, 3),
                             sqlite3_column_int64(s, 4), sqlite3_column_int64(s, 5), Text(s, 6)};
        });
    if (!rows) log_.Fail("listing the scores failed");
    return std::move(*rows);
}

int SqliteStore::Remove(const std::vector<std::int64_t>& ids) {
    return Write([&](Connection& c) {
        if (c.Execute("BEGIN IMMEDIATE") != SQLITE_OK) log_.Fail("removing failed: " + c.Error());
        int removed = 0;
        sqlite3_stmt* s = c.Statement(kRemove);
        bool good = s != nullptr;
        for (std::size_t i = 0; good && i < ids.size(); ++i) {
            const ResetOnExit reset{s};
            good = sqlite3_bind_int64(s, 1, ids[i]) == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
            removed += good ? sqlite3_changes(c.db()) : 0;
        }
        if (good && c.Execute("COMMIT") == SQLITE_OK) return removed;
        const std::string why = "removing failed: " + c.Error();
        c.Execute("ROLLBACK");
        log_.Fail(why);
    });
}

int SqliteStore::RemoveSource(const std::string& source) {
    return Write([&](Connection& c) {
        sqlite3_stmt* s = c.Statement(kRemoveSource);
        if (s) {
            const ResetOnExit reset{s};
            if (BindText(s, 1, source) && sqlite3_step(s) == SQLITE_DONE) return sqlite3_changes(c.db());
        }
        log_.Fail("removing failed: " + c.Error());
    });
}

}  // namespace gw::scores
