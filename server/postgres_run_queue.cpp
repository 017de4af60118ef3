#include <libpq-fe.h>

#include <mutex>

#include "server/run_queue.h"
#include "server/score_store.h"

namespace gw::scores {

namespace {

struct ClearResult {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

// Every server that shares the database takes from the same table; a row
// one of them holds is skipped by the others, not waited for.
constexpr const char* kTake =
    "UPDATE runs SET state = 1, taken_at = now() WHERE row_id = ("
    "  SELECT row_id FROM runs WHERE state = 0 OR (state = 1 AND taken_at < now() - interval '10 minutes')"
    "  ORDER BY state, row_id LIMIT 1 FOR UPDATE SKIP LOCKED) "
    "RETURNING row_id, type, score, run";

// Every result with its run's state, or only the proved ones: those are
// found through their own index, however many unproved ones score higher.
constexpr const char* kTopOfAll =
    "SELECT s.id, s.name, s.country, s.score, extract(epoch FROM s.created_at)::bigint, "
    "coalesce(r.state, -1) FROM scores s LEFT JOIN runs r ON r.row_id = s.id "
    "WHERE s.type = $1::smallint ORDER BY s.score DESC, s.id LIMIT $2::integer";
constexpr const char* kTopProved =
    "SELECT s.id, s.name, s.country, s.score, extract(epoch FROM s.created_at)::bigint, r.state "
    "FROM runs r JOIN scores s ON s.id = r.row_id "
    "WHERE r.state = 2 AND r.type = $1::smallint ORDER BY r.score DESC, r.row_id LIMIT $2::integer";

class PostgresRunQueue final : public RunQueue {
public:
    PostgresRunQueue(const std::string& address, std::size_t maxQueued)
        : address_(address), maxQueued_(maxQueued) {
        Connect();
    }
    ~PostgresRunQueue() override { PQfinish(db_); }

    AttachOutcome Attach(const std::string& p, const std::string& run) override {
        const std::lock_guard lock(mutex_);
        const Result row = Exec("SELECT id, type, score FROM scores WHERE nonce = $1", {p});
        if (PQntuples(row.get()) == 0) return AttachOutcome::UnknownP;
        const std::string id = PQgetvalue(row.get(), 0, 0);
        const Result waiting = Exec("SELECT count(*) FROM runs WHERE state IN (0, 1)", {});
        if (std::stoull(PQgetvalue(waiting.get(), 0, 0)) >= maxQueued_) return AttachOutcome::QueueFull;
        const Result added = Exec(
            "INSERT INTO runs (row_id, run, size, type, score) "
            "VALUES ($1::bigint, $2, $3::integer, $4::smallint, $5::bigint) ON CONFLICT (row_id) DO NOTHING",
            {id, run, std::to_string(run.size()), PQgetvalue(row.get(), 0, 1), PQgetvalue(row.get(), 0, 2)},
            2);
        return std::string(PQcmdTuples(added.get())) == "1" ? AttachOutcome::Queued : AttachOutcome::HasRun;
    }

    std::optional<RunJob> Take() override {
        const std::lock_guard lock(mutex_);
        const Result taken = Exec(kTake, {});
        if (PQntuples(taken.get()) == 0) return std::nullopt;
        return RunJob{std::stoll(PQgetvalue(taken.get(), 0, 0)), std::stoi(PQgetvalue(taken.get(), 0, 1)),
                      std::stoll(PQgetvalue(taken.get(), 0, 2)), Bytes(taken.get(), 0, 3)};
    }

    void Finish(std::int64_t rowId, const RunVerdict& verdict) override {
        const std::lock_guard lock(mutex_);
        Exec(
            "UPDATE runs SET state = $2::smallint, reason = $3, cpu_us = $4::bigint WHERE row_id = "
            "$1::bigint",
            {std::to_string(rowId),
             std::to_string(static_cast<int>(verdict.verified ? RunState::Verified : RunState::Rejected)),
             verdict.reason, std::to_string(verdict.cpuMicroseconds)});
    }

    std::optional<std::string> Run(std::int64_t rowId) override {
        const std::lock_guard lock(mutex_);
        const Result s = Exec("SELECT run FROM runs WHERE row_id = $1::bigint", {std::to_string(rowId)});
        if (PQntuples(s.get()) == 0) return std::nullopt;
        return Bytes(s.get(), 0, 0);
    }

    std::vector<ScoreEntry> Top(int type, int count, bool all) override {
        const std::lock_guard lock(mutex_);
        const Result s = Exec(all ? kTopOfAll : kTopProved, {std::to_string(type), std::to_string(count)});
        std::vector<ScoreEntry> rows;
        for (int i = 0; i < PQntuples(s.get()); ++i)
            rows.push_back({PQgetvalue(s.get(), i, 1), PQgetvalue(s.get(), i, 2),
                            std::stoll(PQgetvalue(s.get(), i, 3)), std::stoll(PQgetvalue(s.get(), i, 0)),
                            std::stoll(PQgetvalue(s.get(), i, 4)),
                            static_cast<RunState>(std::stoi(PQgetvalue(s.get(), i, 5)))});
        return rows;
    }

private:
    void Connect() {
        const char* keys[] = {"connect_timeout", "application_name", "options", "dbname", nullptr};
        const char* values[] = {"2", "gravewake-scores", "-c statement_timeout=1500", address_.c_str(),
                                nullptr};
        db_ = PQconnectdbParams(keys, values, 1);
        if (PQstatus(db_) != CONNECTION_OK)
            throw StoreUnavailable("postgresql: the runs' connection failed: " +
                                   RedactedMessage(Error(), address_));
    }
    std::string Error() const { return db_ ? PQerrorMessage(db_) : "out of memory"; }

    // Parameter `binary` (1-based, 0 for none) goes as raw bytes.
    Result Exec(const char* sql, const std::vector<std::string>& params, int binary = 0) {
        if (PQstatus(db_) != CONNECTION_OK) {
            PQreset(db_);
            if (PQstatus(db_) != CONNECTION_OK) throw StoreUnavailable("postgresql: no connection for runs");
        }
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (std::size_t i = 0; i < params.size(); ++i) {
            values.push_back(params[i].data());
            lengths.push_back(static_cast<int>(params[i].size()));
            formats.push_back(static_cast<int>(i + 1) == binary ? 1 : 0);
        }
        Result r(PQexecParams(db_, sql, static_cast<int>(params.size()), nullptr, values.data(),
                              lengths.data(), formats.data(), 0));
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw StoreUnavailable("postgresql: runs: " + RedactedMessage(Error(), address_));
        return r;
    }

    static std::string Bytes(PGresult* r, int row, int column) {
        std::size_t length = 0;
        unsigned char* raw =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r, row, column)), &length);
        if (!raw) throw StoreError("postgresql: runs: out of memory");
        std::string bytes(reinterpret_cast<const char*>(raw), length);
        PQfreemem(raw);
        return bytes;
    }

    std::string address_;
    std::size_t maxQueued_;
    pg_conn* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<RunQueue> OpenSqliteRunQueue(const std::string& path, std::size_t maxQueued);

std::unique_ptr<RunQueue> OpenRunQueue(const std::string& db, std::size_t maxQueued) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresRunQueue>(db, maxQueued);
    return OpenSqliteRunQueue(db, maxQueued);
}

}  // namespace gw::scores
