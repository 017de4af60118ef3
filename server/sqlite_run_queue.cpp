#include <sqlite3.h>

#include <ctime>
#include <mutex>

#include "server/run_queue.h"
#include "server/score_store.h"

namespace gw::scores {

namespace {

// Every result with its run's state, or only the proved ones: those are
// found through their own index, however many unproved ones score higher.
constexpr const char* kTopOfAll =
    "SELECT s.id, s.name, s.country, s.score, s.created_at, coalesce(r.state, -1) "
    "FROM scores s LEFT JOIN runs r ON r.row_id = s.id "
    "WHERE s.type = ?1 ORDER BY s.score DESC, s.id LIMIT ?2";
constexpr const char* kTopProved =
    "SELECT s.id, s.name, s.country, s.score, s.created_at, r.state "
    "FROM runs r JOIN scores s ON s.id = r.row_id "
    "WHERE r.state = 2 AND r.type = ?1 ORDER BY r.score DESC, r.row_id LIMIT ?2";

// A run taken by a checker that has not answered in this long is taken again.
constexpr std::int64_t kRetakeSeconds = 600;

[[noreturn]] void Fail(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xFF;
    const std::string why = std::string("runs: ") + sqlite3_errmsg(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_READONLY || code == SQLITE_FULL ||
        code == SQLITE_IOERR)
        throw StoreUnavailable(why);
    throw StoreError(why);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) Fail();
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, std::int64_t v) {
        if (sqlite3_bind_int64(s_, i, v) != SQLITE_OK) Fail();
        return *this;
    }
    Statement& Bind(int i, const std::string& text, bool blob = false) {
        const int n = static_cast<int>(text.size());
        const int bound = blob ? sqlite3_bind_blob(s_, i, text.data(), n, SQLITE_TRANSIENT)
                               : sqlite3_bind_text(s_, i, text.data(), n, SQLITE_TRANSIENT);
        if (bound != SQLITE_OK) Fail();
        return *this;
    }
    // True on a row, false when done.
    bool Step() {
        const int code = sqlite3_step(s_);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        Fail();
    }
    std::int64_t Int(int c) const { return sqlite3_column_int64(s_, c); }
    std::string Text(int c) const {
        const void* data = sqlite3_column_blob(s_, c);
        return data ? std::string(static_cast<const char*>(data),
                                  static_cast<std::size_t>(sqlite3_column_bytes(s_, c)))
                    : std::string();
    }

    [[noreturn]] void Fail() const { gw::scores::Fail(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

class SqliteRunQueue final : public RunQueue {
public:
    SqliteRunQueue(const std::string& path, std::size_t maxQueued) : maxQueued_(maxQueued) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            throw StoreError("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 1500);
    }
    ~SqliteRunQueue() override { sqlite3_close_v2(db_); }

    AttachOutcome Attach(const std::string& p, const std::string& run) override {
        const std::lock_guard lock(mutex_);
        Transaction t(db_);
        Statement row(db_, "SELECT id, type, score FROM scores WHERE nonce = ?1");
        if (!row.Bind(1, p).Step()) return AttachOutcome::UnknownP;
        const std::int64_t id = row.Int(0);
        Statement has(db_, "SELECT 1 FROM runs WHERE row_id = ?1");
        if (has.Bind(1, id).Step()) return AttachOutcome::HasRun;
        Statement waiting(db_, "SELECT count(*) FROM runs WHERE state IN (0, 1)");
        waiting.Step();
        if (static_cast<std::size_t>(waiting.Int(0)) >= maxQueued_) return AttachOutcome::QueueFull;
        Statement add(db_, "INSERT INTO runs (row_id, run, size, type, score) VALUES (?1, ?2, ?3, ?4, ?5)");
        add.Bind(1, id)
            .Bind(2, run, true)
            .Bind(3, static_cast<std::int64_t>(run.size()))
            .Bind(4, row.Int(1))
            .Bind(5, row.Int(2))
            .Step();
        t.Commit();
        return AttachOutcome::Queued;
    }

    std::optional<RunJob> Take() override {
        const std::lock_guard lock(mutex_);
        Transaction t(db_);
        const std::int64_t now = std::time(nullptr);
        Statement next(db_,
                       "SELECT row_id, type, score, run FROM runs "
                       "WHERE state = 0 OR (state = 1 AND taken_at < ?1) ORDER BY state, row_id LIMIT 1");
        if (!next.Bind(1, now - kRetakeSeconds).Step()) return std::nullopt;
        RunJob job{next.Int(0), static_cast<int>(next.Int(1)), next.Int(2), next.Text(3)};
        Statement take(db_, "UPDATE runs SET state = 1, taken_at = ?2 WHERE row_id = ?1");
        take.Bind(1, job.rowId).Bind(2, now).Step();
        t.Commit();
        return job;
    }

    void Finish(std::int64_t rowId, const RunVerdict& verdict) override {
        const std::lock_guard lock(mutex_);
        Statement done(db_, "UPDATE runs SET state = ?2, reason = ?3, cpu_us = ?4 WHERE row_id = ?1");
        done.Bind(1, rowId)
            .Bind(2, static_cast<int>(verdict.verified ? RunState::Verified : RunState::Rejected))
            .Bind(3, verdict.reason)
            .Bind(4, verdict.cpuMicroseconds)
            .Step();
    }

    std::optional<std::string> Run(std::int64_t rowId) override {
        const std::lock_guard lock(mutex_);
        Statement s(db_, "SELECT run FROM runs WHERE row_id = ?1");
        if (!s.Bind(1, rowId).Step()) return std::nullopt;
        return s.Text(0);
    }

    std::vector<ScoreEntry> Top(int type, int count, bool all) override {
        const std::lock_guard lock(mutex_);
        Statement s(db_, all ? kTopOfAll : kTopProved);
        s.Bind(1, type).Bind(2, count);
        std::vector<ScoreEntry> rows;
        while (s.Step())
            rows.push_back(
                {s.Text(1), s.Text(2), s.Int(3), s.Int(0), s.Int(4), static_cast<RunState>(s.Int(5))});
        return rows;
    }

private:
    // Rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(sqlite3* db) : db_(db) {
            if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_);
        }
        ~Transaction() {
            if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_);
            committed_ = true;
        }

    private:
        sqlite3* db_;
        bool committed_ = false;
    };

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::size_t maxQueued_;
};

}  // namespace

std::unique_ptr<RunQueue> OpenSqliteRunQueue(const std::string& path, std::size_t maxQueued) {
    return std::make_unique<SqliteRunQueue>(path, maxQueued);
}

}  // namespace gw::scores
