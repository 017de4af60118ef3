/*
 * Queues uploaded runs in SQLite and tracks each from upload to verdict. Attach ties a run to an
 * existing scores row in state 0, Take claims it as state 1, and Finish records the state its
 * verdict maps to. The start and end stamps of attempts tell Take whether a run should still wait.
 * All methods share one connection and lock mutex_ before using it; changes of several statements
 * run in a Transaction, so an early return or a throw undoes them. SQLite errors leave as
 * StoreUnavailable or StoreError.
 */
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

#include "server/run_queue.h"
#include "server/score_store.h"
#include "server/secret.h"

namespace gw::scores {

namespace {

// Every result with its run's state, or only the proved ones: those are
// found through their own index, however many unproved ones score higher.
constexpr const char* kTopOfAll =
    "SELECT s.id, s.name, s.country, s.score, s.created_at, coalesce(r.state, -1), coalesce(r.simulation, "
    "'') "
    "FROM scores s LEFT JOIN runs r ON r.row_id = s.id "
    "WHERE s.type = ?1 ORDER BY s.score DESC, s.id LIMIT ?2";
// Gives its columns in the same order as kTopOfAll, so Top reads both alike. It filters and sorts
// on the type and score that Attach copied into runs, which is what lets the index on proved runs
// serve it.
constexpr const char* kTopProved =
    "SELECT s.id, s.name, s.country, s.score, s.created_at, r.state, r.simulation "
    "FROM runs r JOIN scores s ON s.id = r.row_id "
    "WHERE r.state = 2 AND r.type = ?1 ORDER BY r.score DESC, r.row_id LIMIT ?2";

// A run taken by a checker that has not answered in this long is taken again.
constexpr std::int64_t kRetakeSeconds = 600;
// The end of a game and its run are sent one after the other, and may
// arrive the other way round: a run whose attempt has started but not
// ended waits this long for the end before it is checked without it.
constexpr std::int64_t kAwaitEndSeconds = 120;
// How many turns back a sender's last turn is remembered.
constexpr std::int64_t kTurnsKept = 100'000;

// Reads the connection's latest error, so it must be called right after the call that failed. The
// mask reduces an extended code to its primary one: 517 (SQLITE_BUSY_SNAPSHOT) & 0xFF is 5,
// SQLITE_BUSY. Codes that may pass with time or free space become StoreUnavailable, the rest
// StoreError.
[[noreturn]] void Fail(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xFF;
    const std::string why = std::string("runs: ") + sqlite3_errmsg(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_READONLY || code == SQLITE_FULL ||
        code == SQLITE_IOERR)
        throw StoreUnavailable(why);
    throw StoreError(why);
}

// Owns one prepared statement and finalizes it at the end of its scope. Parameters count from 1,
// result columns from 0. A Statement declared after a Transaction is destroyed before it, so it is
// finalized by the time a rollback runs.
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
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary may be passed, as Take
    // does.
    Statement& Bind(int i, const std::string& text, bool blob = false) {
        const int n = static_cast<int>(text.size());
        const int bound = blob ? sqlite3_bind_blob(s_, i, text.data(), n, SQLITE_TRANSIENT)
                               : sqlite3_bind_text(s_, i, text.data(), n, SQLITE_TRANSIENT);
        if (bound != SQLITE_OK) Fail();
        return *this;
    }
    // NULL for an empty text.
    Statement& BindOrNull(int i, const std::string& text) {
        if (text.empty()) {
            if (sqlite3_bind_null(s_, i) != SQLITE_OK) Fail();
            return *this;
        }
        return Bind(i, text);
    }
    // Bound without a copy: `bytes` must outlive the statement's step.
    Statement& BindBlob(int i, const std::string& bytes) {
        if (sqlite3_bind_blob64(s_, i, bytes.data(), bytes.size(), SQLITE_STATIC) != SQLITE_OK) Fail();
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
    std::optional<std::int64_t> MaybeInt(int c) const {
        if (sqlite3_column_type(s_, c) == SQLITE_NULL) return std::nullopt;
        return Int(c);
    }
    // Serves text and blobs alike: taking the byte count instead of stopping at a NUL keeps binary
    // runs whole. NULL and an empty blob both give an empty string.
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

// Milliseconds left until `deadline`; at least 1, so a wait ends.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A deadline 40 ms past would give -40, and sqlite3_busy_timeout takes zero or less as an
    // order not to wait at all.
    return static_cast<int>(std::max<std::int64_t>(left.count(), 1));
}

class SqliteRunQueue final : public RunQueue {
public:
    SqliteRunQueue(const std::string& path, RunQueueLimits limits) : limits_(limits) {
        // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
        // SQLITE_OPEN_NOMUTEX leaves the connection without a lock of its own, which is why mutex_
        // must guard each use.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // A failed open can still leave a handle, and the destructor does not run when the
            // constructor throws, so it is closed here.
            sqlite3_close_v2(db_);
            throw StoreError("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, 1500);
    }
    ~SqliteRunQueue() override { sqlite3_close_v2(db_); }

    AttachOutcome Attach(const RunUpload& upload, std::chrono::steady_clock::time_point deadline) override {
        // Hashed before the lock is taken, so a large run does not hold up the other methods.
        const std::string hash = Sha256Hex(upload.run);
        // One deadline covers both waits: what the mutex leaves of it becomes the busy timeout for
        // locks held by other connections.
        const std::unique_lock lock(mutex_, deadline);
        if (!lock.owns_lock()) throw StoreUnavailable("runs: busy past the deadline");
        sqlite3_busy_timeout(db_, MillisecondsLeft(deadline));
        // Puts back the wait the other methods rely on. Declared between the lock and the
        // transaction, it runs after any rollback and while the mutex is still held.
        struct RestoreTimeout {
            sqlite3* db;
            ~RestoreTimeout() { sqlite3_busy_timeout(db, 1500); }
        } restore{db_};
        // Holds the write lock from here to the commit, so no other connection can change the
        // counts between the checks and the insert.
        Transaction t(db_);
        Statement row(db_, "SELECT id, type, score FROM scores WHERE nonce = ?1");
        if (!row.Bind(1, upload.p).Step()) return AttachOutcome::UnknownP;
        const std::int64_t id = row.Int(0);
        Statement has(db_, "SELECT hash FROM runs WHERE row_id = ?1");
        // Comes before the attempt check so that a resend of the same bytes is answered Again; its
        // attempt is already bound and would otherwise give AttemptUsed.
        if (has.Bind(1, id).Step()) return has.Text(0) == hash ? AttachOutcome::Again : AttachOutcome::HasRun;
        // Spent also once its row was removed: a moderator's removal stays.
        if (!upload.attempt.empty()) {
            Statement bound(db_,
                            "SELECT 1 FROM runs WHERE attempt = ?1 UNION ALL "
                            "SELECT 1 FROM attempts WHERE id = ?1 AND bound = 1");
            if (bound.Bind(1, upload.attempt).Step()) return AttachOutcome::AttemptUsed;
            // If a limit below refuses the run, the rollback clears this mark too, and the attempt
            // can still be used for a later try.
            Statement spend(db_, "UPDATE attempts SET bound = 1 WHERE id = ?1");
            spend.Bind(1, upload.attempt).Step();
        }
        // Counts waiting and taken runs in one query: all, this sender's, those of an unlisted
        // simulation, and this sender's among those. The list needs a comma at both ends: in
        // ",ab,cd," the search for ",ab," succeeds, while ",a," finds nothing. A lone '*' lists
        // every simulation.
        Statement waiting(db_,
                          "SELECT count(*), count(*) FILTER (WHERE sender = ?1), "
                          // Of a simulation not among ?2 (see IsChecked).
                          "count(*) FILTER (WHERE ?2 <> '*' AND instr(?2, ',' || simulation || ',') = 0), "
                          "count(*) FILTER (WHERE sender = ?1 AND ?2 <> '*' AND "
                          "instr(?2, ',' || simulation || ',') = 0) "
                          "FROM runs WHERE state IN (0, 1)");
        waiting.Bind(1, upload.sender).Bind(2, upload.checked).Step();
        // The new run is not counted yet, hence >=: with a limit of 100, a run is accepted while
        // 99 wait and refused once 100 do.
        if (static_cast<std::size_t>(waiting.Int(0)) >= limits_.maxQueued) return AttachOutcome::QueueFull;
        if (static_cast<std::size_t>(waiting.Int(1)) >= limits_.perSender) return AttachOutcome::SenderFull;
        if (!IsChecked(upload.checked, upload.simulation) &&
            (static_cast<std::size_t>(waiting.Int(2)) >= limits_.awaitingChecker ||
             static_cast<std::size_t>(waiting.Int(3)) >= limits_.awaitingPerSender))
            return AttachOutcome::AwaitingFull;
        // Sums the states whose bytes Finish keeps, plus those not yet judged. The coalesce turns
        // the NULL sum of a sender without runs into 0. The limit itself may be reached: with 700
        // of 1000 bytes used, 300 more fit and 301 do not.
        Statement kept(db_,
                       "SELECT coalesce(sum(size), 0) FROM runs WHERE sender = ?1 AND state IN (0, 1, 2, 4)");
        kept.Bind(1, upload.sender).Step();
        if (kept.Int(0) + static_cast<std::int64_t>(upload.run.size()) > limits_.senderBytes)
            return AttachOutcome::OverQuota;
        Statement add(db_,
                      "INSERT INTO runs (row_id, run, size, type, score, sender, hash, attempt, simulation) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        // Type and score come from the scores row, not from the upload. A missing attempt goes in
        // as NULL because the unique index on attempt allows many NULLs but only one empty text.
        add.Bind(1, id)
            .BindBlob(2, upload.run)
            .Bind(3, static_cast<std::int64_t>(upload.run.size()))
            .Bind(4, row.Int(1))
            .Bind(5, row.Int(2))
            .Bind(6, upload.sender)
            .Bind(7, hash)
            .BindOrNull(8, upload.attempt)
            .Bind(9, upload.simulation)
            .Step();
        // An answer past the deadline has gone as 503 already: stored now,
        // the run would be there while its sender was told it is not.
        if (std::chrono::steady_clock::now() >= deadline) throw StoreUnavailable("runs: past the deadline");
        t.Commit();
        return AttachOutcome::Queued;
    }

    // Choosing and claiming share one transaction, so two servers on the same file cannot claim
    // the same run at once. At time 10000, a run taken at 9399 is offered again and one taken at
    // 9400 is not. A state 0 run received after 9880 is held back if its attempt has started but
    // not ended. Nothing to do gives nullopt.
    std::optional<RunJob> Take(std::string_view simulations) override {
        const std::lock_guard lock(mutex_);
        Transaction t(db_);
        const std::int64_t now = std::time(nullptr);
        // Waiting runs first, of the sender whose last turn was longest ago
        // (or who never had one); then runs whose checker went away.
        Statement next(db_,
                       "SELECT r.row_id, r.type, r.score, r.run, r.sender, a.started_ms, a.ended_ms "
                       "FROM runs r LEFT JOIN run_turns t ON t.sender = r.sender "
                       "LEFT JOIN attempts a ON a.id = r.attempt "
                       "WHERE (r.state = 0 OR (r.state = 1 AND r.taken_at < ?1)) AND NOT (r.state = 0 AND "
                       "a.started_ms IS NOT NULL AND a.ended_ms IS NULL AND r.received_at > ?2) "
                       "AND (?3 = '*' OR instr(?3, ',' || r.simulation || ',') > 0) "
                       "ORDER BY r.state, coalesce(t.turn, 0), r.row_id LIMIT 1");
        if (!next.Bind(1, now - kRetakeSeconds)
                 .Bind(2, now - kAwaitEndSeconds)
                 .Bind(3, std::string(simulations))
                 .Step())
            return std::nullopt;
        // Copies the row out before the updates below. The two stamps stay empty, not 0, when
        // there is no attempt or it has not ended.
        RunJob job{next.Int(0),  static_cast<int>(next.Int(1)),       next.Int(2), next.Text(3),
                   next.Text(4), {next.MaybeInt(5), next.MaybeInt(6)}};
        Statement take(db_, "UPDATE runs SET state = 1, taken_at = ?2 WHERE row_id = ?1");
        take.Bind(1, job.rowId).Bind(2, now).Step();
        // Gives the sender the highest turn, which puts it behind all others: with A at 4 and B at
        // 7, serving A makes it 8, so B's waiting runs come first next time.
        Statement turn(db_,
                       "INSERT INTO run_turns (sender, turn) "
                       "VALUES (?1, (SELECT coalesce(max(turn), 0) + 1 FROM run_turns)) "
                       "ON CONFLICT (sender) DO UPDATE SET turn = excluded.turn");
        turn.Bind(1, job.sender).Step();
        // Turns long past tell nothing: every sender without one goes first anyway.
        Statement forget(db_, "DELETE FROM run_turns WHERE turn < (SELECT max(turn) FROM run_turns) - ?1");
        forget.Bind(1, kTurnsKept).Step();
        t.Commit();
        return job;
    }

    // States 2 and 4 keep the run's bytes and any other state empties them, while the hash stays,
    // so Attach still recognises a resend. A row removed in the meantime matches nothing, which is
    // no error. One statement is atomic by itself, so there is no Transaction.
    void Finish(std::int64_t rowId, const RunVerdict& verdict) override {
        const std::lock_guard lock(mutex_);
        Statement done(db_,
                       "UPDATE runs SET state = ?2, reason = ?3, cpu_us = ?4, "
                       "run = CASE WHEN ?2 IN (2, 4) THEN run ELSE x'' END WHERE row_id = ?1");
        done.Bind(1, rowId)
            .Bind(2, static_cast<int>(StateOf(verdict)))
            .Bind(3, verdict.reason)
            .Bind(4, verdict.cpuMicroseconds)
            .Step();
    }

    // Returns true only for an id not yet stored; a repeat keeps its first start time. The cleanup
    // must filter out NULL attempts: a single NULL in a NOT IN list makes the test never true, and
    // nothing would be deleted.
    bool StartAttempt(const std::string& id, std::int64_t now) override {
        const std::lock_guard lock(mutex_);
        Transaction t(db_);
        // Stamps no waiting run needs go; the index finds the old ones.
        Statement forget(db_,
                         "DELETE FROM attempts WHERE started_ms < ?1 AND id NOT IN "
                         "(SELECT attempt FROM runs WHERE state IN (0, 1) AND attempt IS NOT NULL)");
        forget.Bind(1, now - kAttemptKeptMilliseconds).Step();
        Statement start(db_,
                        "INSERT INTO attempts (id, started_ms) VALUES (?1, ?2) ON CONFLICT (id) DO NOTHING");
        start.Bind(1, id).Bind(2, now).Step();
        // DO NOTHING changes no row, so a repeated id reads 0 here. It must be read before another
        // insert, update or delete replaces the count.
        const bool first = sqlite3_changes(db_) == 1;
        t.Commit();
        return first;
    }

    // Only the first end is stamped, since the update asks for a NULL ended_ms. No changed row
    // means either an earlier end or an unknown id, and the second query tells which.
    AttemptEnd EndAttempt(const std::string& id, std::int64_t now) override {
        const std::lock_guard lock(mutex_);
        Statement end(db_, "UPDATE attempts SET ended_ms = ?2 WHERE id = ?1 AND ended_ms IS NULL");
        end.Bind(1, id).Bind(2, now).Step();
        if (sqlite3_changes(db_) == 1) return AttemptEnd::Ended;
        Statement known(db_, "SELECT 1 FROM attempts WHERE id = ?1");
        return known.Bind(1, id).Step() ? AttemptEnd::Again : AttemptEnd::NeverStarted;
    }

    std::optional<std::int64_t> RunSize(std::int64_t rowId) override {
        const std::lock_guard lock(mutex_);
        return KeptSize(rowId);
    }

    // Through the blob itself: only the pages asked for are read.
    std::optional<std::string> RunPart(std::int64_t rowId, std::int64_t offset, std::int64_t count) override {
        const std::lock_guard lock(mutex_);
        const std::optional<std::int64_t> size = KeptSize(rowId);
        // An offset equal to the size is valid and gives an empty part; one beyond it gives
        // nullopt. Subtracting instead of adding offset and count avoids overflow: size 100,
        // offset 90 and count 50 give min(50, 10), so 10 bytes.
        if (!size || offset < 0 || count < 0 || offset > *size) return std::nullopt;
        const auto length = static_cast<int>(std::min(count, *size - offset));
        std::string part(static_cast<std::size_t>(length), '\0');
        if (length == 0) return part;
        sqlite3_blob* blob = nullptr;
        // The rowId can address the blob directly because row_id is the table's INTEGER PRIMARY
        // KEY, hence its rowid. The 0 opens it for reading only.
        if (sqlite3_blob_open(db_, "main", "runs", "run", rowId, 0, &blob) != SQLITE_OK) {
            sqlite3_blob_close(blob);
            Fail(db_);
        }
        const int read = sqlite3_blob_read(blob, part.data(), length, static_cast<int>(offset));
        // Closed before the result is checked, so a failed read does not leak the handle.
        sqlite3_blob_close(blob);
        if (read != SQLITE_OK) Fail(db_);
        return part;
    }

    std::vector<ScoreEntry> Top(int type, int count, bool all) override {
        const std::lock_guard lock(mutex_);
        // With `all`, a score that has no run comes back with state -1 and an empty simulation.
        Statement s(db_, all ? kTopOfAll : kTopProved);
        s.Bind(1, type).Bind(2, count);
        std::vector<ScoreEntry> rows;
        while (s.Step())
            rows.push_back({s.Text(1), s.Text(2), s.Int(3), s.Int(0), s.Int(4),
                            static_cast<RunState>(s.Int(5)), s.Text(6)});
        return rows;
    }

private:
    // Takes no lock: the caller must hold mutex_, which is not recursive. A run whose bytes were
    // dropped counts as absent, so the result is nullopt rather than 0.
    std::optional<std::int64_t> KeptSize(std::int64_t rowId) {
        Statement s(db_, "SELECT length(run) FROM runs WHERE row_id = ?1 AND state IN (0, 1, 2, 4)");
        if (!s.Bind(1, rowId).Step()) return std::nullopt;
        return s.Int(0);
    }

    // Rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(sqlite3* db) : db_(db) {
            // IMMEDIATE takes the write lock up front, so waiting for another writer happens here
            // and not halfway through, at the first write. If it throws, the destructor does not
            // run and nothing is rolled back.
            if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_);
        }
        ~Transaction() {
            if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_);
            // Set only after COMMIT succeeds, so a failed one is still rolled back by the
            // destructor.
            committed_ = true;
        }

    private:
        sqlite3* db_;
        bool committed_ = false;
    };

    sqlite3* db_ = nullptr;
    // Timed for Attach, which gives up at its deadline; the other methods wait as long as it
    // takes.
    std::timed_mutex mutex_;
    RunQueueLimits limits_;
};

}  // namespace

// Makes no tables: the file must already hold scores, runs, run_turns and attempts, or the first
// statement that names a missing one throws StoreError.
std::unique_ptr<RunQueue> OpenSqliteRunQueue(const std::string& path, RunQueueLimits limits) {
    return std::make_unique<SqliteRunQueue>(path, limits);
}

}  // namespace gw::scores
