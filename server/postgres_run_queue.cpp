/*
 * Keeps the runs sent with scores in PostgreSQL and hands them out to be checked. Attach stores a
 * run for an existing row of scores as state 0, Take claims one as state 1 with its attempt's
 * stamps, and Finish writes the verdict's state, which Top then reads beside the score. The
 * methods share one connection behind one mutex and send their SQL through Exec, which throws
 * StoreUnavailable when a statement fails. Those that must change several rows together open a
 * Transaction after taking the lock. The tables must exist before the first call, since nothing
 * here makes them.
 */
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string_view>

#include "server/run_queue.h"
#include "server/score_store.h"
#include "server/secret.h"

namespace gw::scores {

namespace {

struct ClearResult {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

// Every server that shares the database takes from the same table; a row
// one of them holds is skipped by the others, not waited for.
// Waiting runs first, of the sender whose last turn was longest ago (or
// who never had one); then runs whose checker went away. The end of a game
// and its run may arrive the other way round: a run whose attempt started
// but has not ended waits two minutes for its end.
constexpr const char* kTake =
    "UPDATE runs SET state = 1, taken_at = now() WHERE row_id = ("
    "  SELECT r.row_id FROM runs r LEFT JOIN run_turns t ON t.sender = r.sender"
    "  LEFT JOIN attempts a ON a.id = r.attempt"
    "  WHERE (r.state = 0 OR (r.state = 1 AND r.taken_at < now() - interval '10 minutes'))"
    "  AND NOT (r.state = 0 AND a.started_ms IS NOT NULL AND a.ended_ms IS NULL"
    "           AND r.received_at > now() - interval '2 minutes')"
    // Only the simulations this server has a checker for (see IsChecked).
    "  AND ($1 = '*' OR strpos($1, ',' || r.simulation || ',') > 0)"
    "  ORDER BY r.state, coalesce(t.turn, 0), r.row_id LIMIT 1 FOR UPDATE OF r SKIP LOCKED) "
    "RETURNING row_id, type, score, run, sender, attempt";

// Every result with its run's state, or only the proved ones: those are
// found through their own index, however many unproved ones score higher.
constexpr const char* kTopOfAll =
    "SELECT s.id, s.name, s.country, s.score, extract(epoch FROM s.created_at)::bigint, "
    "coalesce(r.state, -1), coalesce(r.simulation, '') FROM scores s LEFT JOIN runs r ON r.row_id = s.id "
    "WHERE s.type = $1::smallint ORDER BY s.score DESC, s.id LIMIT $2::integer";
// Gives the same seven columns in the same order as kTopOfAll, because Top reads both by position.
// The filter and the order match the partial index runs_proved, so keep them in step with it.
constexpr const char* kTopProved =
    "SELECT s.id, s.name, s.country, s.score, extract(epoch FROM s.created_at)::bigint, r.state, "
    "r.simulation FROM runs r JOIN scores s ON s.id = r.row_id "
    "WHERE r.state = 2 AND r.type = $1::smallint ORDER BY r.score DESC, r.row_id LIMIT $2::integer";

class PostgresRunQueue final : public RunQueue {
public:
    PostgresRunQueue(const std::string& address, RunQueueLimits limits) : address_(address), limits_(limits) {
        Connect();
    }
    ~PostgresRunQueue() override { PQfinish(db_); }

    // The checks run from the most specific answer to the general limits, so a retry of a stored
    // run hears Again even when the queue is full. Each return before Commit rolls everything
    // back.
    AttachOutcome Attach(const RunUpload& upload, std::chrono::steady_clock::time_point deadline) override {
        // Hashed before the lock is taken, so a large run does not hold up the other callers.
        const std::string hash = Sha256Hex(upload.run);
        const std::unique_lock lock(mutex_, deadline);
        if (!lock.owns_lock()) throw StoreUnavailable("postgresql: runs busy past the deadline");
        // Counting and inserting in one transaction, one attach at a time
        // across every server of the database, so no two fill the last place.
        Transaction t(*this);
        // SET takes no parameters, so the number is written into the text. LOCAL ends with the
        // transaction, and the connection's own 1500 ms applies again. The limit counts for each
        // statement alone, not for their sum, which is why the clock is read once more before the
        // commit.
        Exec(("SET LOCAL statement_timeout = " + std::to_string(MillisecondsLeft(deadline))).c_str(), {});
        // The lock is released by the commit or rollback. Every server must use this same number,
        // and it differs from the one PostgresStore takes while making tables, so the two do not
        // block each other.
        Exec("SELECT pg_advisory_xact_lock(72616766)", {});
        const Result row = Exec("SELECT id, type, score FROM scores WHERE nonce = $1", {upload.p});
        if (PQntuples(row.get()) == 0) return AttachOutcome::UnknownP;
        const std::string id = PQgetvalue(row.get(), 0, 0);
        // A row has at most one run. The same bytes again are a retry, other bytes are refused.
        // Finish leaves the hash in place when it empties a run, so this also works for runs whose
        // bytes are gone.
        const Result has = Exec("SELECT hash FROM runs WHERE row_id = $1::bigint", {id});
        if (PQntuples(has.get()) > 0)
            return PQgetvalue(has.get(), 0, 0) == hash ? AttachOutcome::Again : AttachOutcome::HasRun;
        // The column is UNIQUE besides: no two servers bind one attempt. Spent
        // also once its row was removed: a moderator's removal stays.
        if (!upload.attempt.empty()) {
            // Both tables are asked because either may hold the only trace: StartAttempt deletes
            // old attempts that no waiting run needs, while removing a score takes its runs row
            // along and leaves just the bound mark.
            if (PQntuples(Exec("SELECT 1 FROM runs WHERE attempt = $1 UNION ALL "
                               "SELECT 1 FROM attempts WHERE id = $1 AND bound",
                               {upload.attempt})
                              .get()) > 0)
                return AttachOutcome::AttemptUsed;
            // Marked before the limits are checked. If one of them refuses the run, the rollback
            // takes the mark back and the attempt can still be used.
            Exec("UPDATE attempts SET bound = true WHERE id = $1", {upload.attempt});
        }
        // One scan gives all four counts, and an aggregate without GROUP BY returns a row even for
        // an empty table. The list in $2 has a comma at both ends: in ",aa,bb," the search for
        // ",bb," succeeds, while ",b," finds nothing, so part of a name does not match.
        const Result waiting = Exec(
            "SELECT count(*), count(*) FILTER (WHERE sender = $1), "
            // Of a simulation not among $2 (see IsChecked).
            "count(*) FILTER (WHERE $2 <> '*' AND strpos($2, ',' || simulation || ',') = 0), "
            "count(*) FILTER (WHERE sender = $1 AND $2 <> '*' AND strpos($2, ',' || simulation || ',') = 0) "
            "FROM runs WHERE state IN (0, 1)",
            {upload.sender, upload.checked});
        // The new run is not among those counted, hence >=: with a limit of 4, three waiting let
        // it in and four do not.
        if (std::stoull(PQgetvalue(waiting.get(), 0, 0)) >= limits_.maxQueued)
            return AttachOutcome::QueueFull;
        if (std::stoull(PQgetvalue(waiting.get(), 0, 1)) >= limits_.perSender)
            return AttachOutcome::SenderFull;
        // Runs of a simulation outside the upload's checked list have tighter places of their own,
        // so they cannot fill the queue while they wait.
        if (!IsChecked(upload.checked, upload.simulation) &&
            (std::stoull(PQgetvalue(waiting.get(), 0, 2)) >= limits_.awaitingChecker ||
             std::stoull(PQgetvalue(waiting.get(), 0, 3)) >= limits_.awaitingPerSender))
            return AttachOutcome::AwaitingFull;
        // These are the states whose bytes are kept. Finish empties a run in other states but
        // leaves its size column, so the sum has to choose by state.
        const Result kept =
            Exec("SELECT coalesce(sum(size), 0) FROM runs WHERE sender = $1 AND state IN (0, 1, 2, 4)",
                 {upload.sender});
        // A run that fills the quota exactly is still accepted.
        if (std::stoll(PQgetvalue(kept.get(), 0, 0)) + static_cast<std::int64_t>(upload.run.size()) >
            limits_.senderBytes)
            return AttachOutcome::OverQuota;
        // Type and score are copied from the scores row so that the index of proved runs can sort
        // by them. An empty attempt becomes NULL, since a UNIQUE column takes many NULLs but only
        // one empty string. Parameter 2, the run, goes as raw bytes.
        Exec(
            "INSERT INTO runs (row_id, run, size, type, score, sender, hash, attempt, simulation) "
            "VALUES ($1::bigint, $2, $3::integer, $4::smallint, $5::bigint, $6, $7, nullif($8, ''), $9)",
            {id, upload.run, std::to_string(upload.run.size()), PQgetvalue(row.get(), 0, 1),
             PQgetvalue(row.get(), 0, 2), upload.sender, hash, upload.attempt, upload.simulation},
            2);
        // An answer past the deadline has gone as 503 already: stored now,
        // the run would be there while its sender was told it is not.
        if (std::chrono::steady_clock::now() >= deadline)
            throw StoreUnavailable("postgresql: runs: past the deadline");
        t.Commit();
        return AttachOutcome::Queued;
    }

    std::optional<RunJob> Take(std::string_view simulations) override {
        const std::lock_guard lock(mutex_);
        Transaction t(*this);
        // Claiming and reading are one statement, so no other server can take the row in between.
        // The lock names r alone because PostgreSQL refuses FOR UPDATE on the optional side of a
        // LEFT JOIN.
        const Result taken = Exec(kTake, {std::string(simulations)});
        if (PQntuples(taken.get()) == 0) return std::nullopt;
        RunJob job{std::stoll(PQgetvalue(taken.get(), 0, 0)),
                   std::stoi(PQgetvalue(taken.get(), 0, 1)),
                   std::stoll(PQgetvalue(taken.get(), 0, 2)),
                   Bytes(taken.get(), 0, 3),
                   PQgetvalue(taken.get(), 0, 4),
                   {}};
        // NULL means the run came without an attempt. An attempt that was not started has no row
        // either, and in both cases the stamps keep their defaults.
        if (!PQgetisnull(taken.get(), 0, 5)) {
            const Result stamps = Exec("SELECT started_ms, ended_ms FROM attempts WHERE id = $1",
                                       {PQgetvalue(taken.get(), 0, 5)});
            if (PQntuples(stamps.get()) > 0) {
                job.stamps.started = std::stoll(PQgetvalue(stamps.get(), 0, 0));
                if (!PQgetisnull(stamps.get(), 0, 1))
                    job.stamps.ended = std::stoll(PQgetvalue(stamps.get(), 0, 1));
            }
        }
        // The sender gets the highest turn and so goes behind the others. With A at 5 and B at 7,
        // serving A gives it 8, and B is next; a sender with no turn counts as 0 and goes before
        // both.
        Exec(
            "INSERT INTO run_turns (sender, turn) "
            "VALUES ($1, (SELECT coalesce(max(turn), 0) + 1 FROM run_turns)) "
            "ON CONFLICT (sender) DO UPDATE SET turn = excluded.turn",
            {job.sender});
        // Turns long past tell nothing: every sender without one goes first anyway.
        Exec("DELETE FROM run_turns WHERE turn < (SELECT max(turn) FROM run_turns) - 100000", {});
        // The claim and the turn become visible together. If a step above throws, the run stays as
        // it was and can be taken again.
        t.Commit();
        return job;
    }

    // States 2 and 4 keep the run's bytes, any other state empties them but keeps the row and its
    // hash. If the score was removed during the check, its run went with it and the update touches
    // nothing.
    void Finish(std::int64_t rowId, const RunVerdict& verdict) override {
        const std::lock_guard lock(mutex_);
        Exec(
            "UPDATE runs SET state = $2::smallint, reason = $3, cpu_us = $4::bigint, "
            "run = CASE WHEN $2::smallint IN (2, 4) THEN run ELSE ''::bytea END WHERE row_id = $1::bigint",
            {std::to_string(rowId), std::to_string(static_cast<int>(StateOf(verdict))), verdict.reason,
             std::to_string(verdict.cpuMicroseconds)});
    }

    // True only for the call that made the row. A repeated id leaves the first start stamp
    // unchanged.
    bool StartAttempt(const std::string& id, std::int64_t now) override {
        const std::lock_guard lock(mutex_);
        Transaction t(*this);
        // Stamps no waiting run needs go; the index finds the old ones.
        Exec(
            "DELETE FROM attempts a WHERE started_ms < $1::bigint AND NOT EXISTS "
            "(SELECT 1 FROM runs r WHERE r.attempt = a.id AND r.state IN (0, 1))",
            {std::to_string(now - kAttemptKeptMilliseconds)});
        const Result started =
            Exec("INSERT INTO attempts (id, started_ms) VALUES ($1, $2::bigint) ON CONFLICT (id) DO NOTHING",
                 {id, std::to_string(now)});
        t.Commit();
        return std::string_view(PQcmdTuples(started.get())) == "1";
    }

    // The condition on ended_ms keeps the first end stamp. When no row changed, a second query
    // tells an attempt that has ended already from one with no row.
    AttemptEnd EndAttempt(const std::string& id, std::int64_t now) override {
        const std::lock_guard lock(mutex_);
        const Result ended =
            Exec("UPDATE attempts SET ended_ms = $2::bigint WHERE id = $1 AND ended_ms IS NULL",
                 {id, std::to_string(now)});
        if (std::string_view(PQcmdTuples(ended.get())) == "1") return AttemptEnd::Ended;
        // The temporary Result lives until the end of the full expression, so the raw pointer is
        // still valid when PQntuples reads it.
        return PQntuples(Exec("SELECT 1 FROM attempts WHERE id = $1", {id}).get()) > 0
                   ? AttemptEnd::Again
                   : AttemptEnd::NeverStarted;
    }

    std::optional<std::int64_t> RunSize(std::int64_t rowId) override {
        const std::lock_guard lock(mutex_);
        const Result s =
            Exec("SELECT octet_length(run) FROM runs WHERE row_id = $1::bigint AND state IN (0, 1, 2, 4)",
                 {std::to_string(rowId)});
        if (PQntuples(s.get()) == 0) return std::nullopt;
        return std::stoll(PQgetvalue(s.get(), 0, 0));
    }

    // The offset counts from 0 but substring counts from 1: offset 10 and count 5 give the 11th to
    // 15th bytes. An offset equal to the length gives an empty part, one beyond it nullopt, and a
    // count past the end a shorter part.
    std::optional<std::string> RunPart(std::int64_t rowId, std::int64_t offset, std::int64_t count) override {
        if (offset < 0 || count < 0) return std::nullopt;
        const std::lock_guard lock(mutex_);
        const Result s = Exec(
            "SELECT substring(run FROM $2::integer + 1 FOR $3::integer) FROM runs "
            "WHERE row_id = $1::bigint AND state IN (0, 1, 2, 4) AND octet_length(run) >= $2::integer",
            {std::to_string(rowId), std::to_string(offset), std::to_string(count)});
        if (PQntuples(s.get()) == 0) return std::nullopt;
        return Bytes(s.get(), 0, 0);
    }

    std::vector<ScoreEntry> Top(int type, int count, bool all) override {
        const std::lock_guard lock(mutex_);
        const Result s = Exec(all ? kTopOfAll : kTopProved, {std::to_string(type), std::to_string(count)});
        std::vector<ScoreEntry> rows;
        // The columns are read by number and reordered for ScoreEntry, with the id from column 0
        // in fourth place. A score without a run has -1 as its state, cast to RunState as it is.
        for (int i = 0; i < PQntuples(s.get()); ++i)
            rows.push_back(
                {PQgetvalue(s.get(), i, 1), PQgetvalue(s.get(), i, 2), std::stoll(PQgetvalue(s.get(), i, 3)),
                 std::stoll(PQgetvalue(s.get(), i, 0)), std::stoll(PQgetvalue(s.get(), i, 4)),
                 static_cast<RunState>(std::stoi(PQgetvalue(s.get(), i, 5))), PQgetvalue(s.get(), i, 6)});
        return rows;
    }

private:
    void Connect() {
        // Two parallel arrays, ended by a null pointer. The last argument, 1, lets libpq read
        // dbname as a whole connection string, and as it comes last, its settings win over those
        // before it.
        const char* keys[] = {"connect_timeout", "application_name", "options", "dbname", nullptr};
        const char* values[] = {"2", "gravewake-scores", "-c statement_timeout=1500", address_.c_str(),
                                nullptr};
        db_ = PQconnectdbParams(keys, values, 1);
        if (PQstatus(db_) != CONNECTION_OK)
            throw StoreUnavailable("postgresql: the runs' connection failed: " +
                                   RedactedMessage(Error(), address_));
    }
    // PQconnectdbParams returns null only when it cannot allocate the connection, and then there
    // is no object to ask for a message.
    std::string Error() const { return db_ ? PQerrorMessage(db_) : "out of memory"; }

    // Parameter `binary` (1-based, 0 for none) goes as raw bytes.
    Result Exec(const char* sql, const std::vector<std::string>& params, int binary = 0) {
        // A connection found broken is opened again here with the same settings. No prepared
        // statements are used, so there are none to set up anew.
        if (PQstatus(db_) != CONNECTION_OK) {
            PQreset(db_);
            if (PQstatus(db_) != CONNECTION_OK) throw StoreUnavailable("postgresql: no connection for runs");
        }
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (std::size_t i = 0; i < params.size(); ++i) {
            // The pointers refer into params, which must outlive the call. libpq ignores the
            // length of a text value and reads to its first zero byte; only a binary value is sent
            // by its length.
            values.push_back(params[i].data());
            lengths.push_back(static_cast<int>(params[i].size()));
            formats.push_back(static_cast<int>(i + 1) == binary ? 1 : 0);
        }
        // No parameter types are given, so the server infers them from the SQL, and the casts
        // there settle them. The final 0 asks for results as text, which is why the callers
        // convert numbers and use Bytes for a run.
        Result r(PQexecParams(db_, sql, static_cast<int>(params.size()), nullptr, values.data(),
                              lengths.data(), formats.data(), 0));
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw StoreUnavailable("postgresql: runs: " + RedactedMessage(Error(), address_));
        return r;
    }

    // A bytea arrives escaped as text. The decoded length has to be kept because a run may contain
    // zero bytes, and libpq's buffer is released with PQfreemem.
    static std::string Bytes(PGresult* r, int row, int column) {
        std::size_t length = 0;
        unsigned char* raw =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r, row, column)), &length);
        if (!raw) throw StoreError("postgresql: runs: out of memory");
        std::string bytes(reinterpret_cast<const char*>(raw), length);
        PQfreemem(raw);
        return bytes;
    }

    // Rolled back unless committed.
    class Transaction {
    public:
        // Needs mutex_ held by the caller. Declare it after the lock: it is then destroyed first,
        // and the rollback still runs under the mutex.
        explicit Transaction(PostgresRunQueue& q) : q_(q) { q_.Exec("BEGIN", {}); }
        ~Transaction() {
            // Not sent through Exec, which may throw and must not do so from a destructor. On a
            // broken connection the server drops the open transaction by itself.
            if (!committed_ && PQstatus(q_.db_) == CONNECTION_OK) PQclear(PQexec(q_.db_, "ROLLBACK"));
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            q_.Exec("COMMIT", {});
            // Set only after COMMIT went through; if Exec throws, the destructor still tries a
            // rollback.
            committed_ = true;
        }

    private:
        PostgresRunQueue& q_;
        bool committed_ = false;
    };

    static int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // At least 1, because PostgreSQL reads a statement_timeout of 0 as no limit at all.
        return static_cast<int>(std::max<std::int64_t>(left.count(), 1));
    }

    std::string address_;
    RunQueueLimits limits_;
    pg_conn* db_ = nullptr;
    // Timed so that Attach can give up at its deadline; the other methods wait for as long as it
    // takes.
    std::timed_mutex mutex_;
};

}  // namespace

std::unique_ptr<RunQueue> OpenSqliteRunQueue(const std::string& path, RunQueueLimits limits);

// Whatever is not recognised as a PostgreSQL address is taken as the path of an SQLite file.
std::unique_ptr<RunQueue> OpenRunQueue(const std::string& db, RunQueueLimits limits) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresRunQueue>(db, limits);
    return OpenSqliteRunQueue(db, limits);
}

}  // namespace gw::scores
