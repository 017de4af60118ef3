#include "server/postgres_store.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

namespace {

using Clock = std::chrono::steady_clock;

// The tables as the first servers made them. Several servers may start at
// once on an empty database; the lock lets only one of them make or change
// the tables, and the steps below bring them up to date.
constexpr const char* kSchema = R"(
SET LOCAL client_min_messages = warning;
SET LOCAL statement_timeout = '60s';
SELECT pg_advisory_xact_lock(72616765);
CREATE TABLE IF NOT EXISTS scores (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    type smallint NOT NULL CHECK (type BETWEEN 0 AND 2),
    name text NOT NULL,
    country text NOT NULL,
    score bigint NOT NULL CHECK (score >= 0),
    nonce text NOT NULL UNIQUE,
    created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS scores_by_type ON scores (type, score DESC, id);
CREATE TABLE IF NOT EXISTS scores_schema (version integer NOT NULL);
)";

// Step n takes the tables from version n to n + 1. Rows are kept.
constexpr const char* kMigrations[] = {
    // 1: who sent it, as a keyed hash of the address.
    "ALTER TABLE scores ADD COLUMN source text NOT NULL DEFAULT '';"
    "CREATE INDEX scores_by_source ON scores (source);",
    // 2: a run lives and dies with its row (ids are never given again
    // here), and proved results get an index of their own (a run keeps its
    // row's type and score, which never change), so the page finds them
    // without walking past every unproved one.
    R"(
CREATE TABLE IF NOT EXISTS runs (
    row_id bigint PRIMARY KEY,
    run bytea NOT NULL,
    size integer NOT NULL,
    state smallint NOT NULL DEFAULT 0,
    reason text NOT NULL DEFAULT '',
    cpu_us bigint NOT NULL DEFAULT 0,
    taken_at timestamptz,
    received_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS runs_waiting ON runs (state, row_id);
DELETE FROM runs WHERE NOT EXISTS (SELECT 1 FROM scores WHERE id = runs.row_id);
ALTER TABLE runs ADD COLUMN type smallint NOT NULL DEFAULT 0, ADD COLUMN score bigint NOT NULL DEFAULT 0,
    ADD CONSTRAINT runs_row FOREIGN KEY (row_id) REFERENCES scores (id) ON DELETE CASCADE;
UPDATE runs SET type = s.type, score = s.score FROM scores s WHERE s.id = runs.row_id;
CREATE INDEX runs_proved ON runs (type, score DESC, row_id) WHERE state = 2;
)",
    // 3: runs are queued, counted and kept per sender (a keyed hash of its
    // address, as scores.source), who take turns at the checker; a
    // rejected run keeps its hash, not its bytes.
    R"(
ALTER TABLE runs ADD COLUMN sender text NOT NULL DEFAULT '', ADD COLUMN hash text NOT NULL DEFAULT '';
CREATE INDEX runs_by_sender ON runs (sender, state);
CREATE TABLE run_turns (sender text PRIMARY KEY, turn bigint NOT NULL);
CREATE INDEX run_turns_by_turn ON run_turns (turn);
UPDATE runs SET run = '' WHERE state = 3;
)",
    // 4: a run names the attempt its game was played in, and one attempt
    // gives one result its run; the attempts' start and end as the server
    // stamped them, in milliseconds.
    R"(
ALTER TABLE runs ADD COLUMN attempt text UNIQUE;
CREATE TABLE attempts (id text PRIMARY KEY, started_ms bigint NOT NULL, ended_ms bigint);
CREATE INDEX attempts_by_start ON attempts (started_ms);
)",
    // 5: a run names the simulation that recorded it (the header's u64 at
    // byte 6, little-endian, as 16 hex digits), and only a server with a
    // checker of that simulation takes it. An attempt that gave a run stays
    // spent when its row is removed.
    R"(
ALTER TABLE attempts ADD COLUMN bound boolean NOT NULL DEFAULT false;
UPDATE attempts SET bound = true WHERE id IN (SELECT attempt FROM runs WHERE attempt IS NOT NULL);
ALTER TABLE runs ADD COLUMN simulation text NOT NULL DEFAULT '';
UPDATE runs SET simulation = encode(substring(run FROM 14 FOR 1), 'hex') ||
    encode(substring(run FROM 13 FOR 1), 'hex') || encode(substring(run FROM 12 FOR 1), 'hex') ||
    encode(substring(run FROM 11 FOR 1), 'hex') || encode(substring(run FROM 10 FOR 1), 'hex') ||
    encode(substring(run FROM 9 FOR 1), 'hex') || encode(substring(run FROM 8 FOR 1), 'hex') ||
    encode(substring(run FROM 7 FOR 1), 'hex')
  WHERE octet_length(run) >= 14;
)",
};

struct Prepared {
    const char* name;
    const char* sql;
};

constexpr Prepared kStatements[] = {
    {"add",
     "INSERT INTO scores (type, name, country, score, nonce, source) "
     "VALUES ($1::smallint, $2, $3, $4::bigint, $5, $6) "
     // The same result sent again with its p is a retry: stored, no second row.
     "ON CONFLICT (nonce) DO UPDATE SET nonce = excluded.nonce WHERE scores.type = excluded.type AND "
     "scores.name = excluded.name AND scores.country = excluded.country AND scores.score = excluded.score"},
    {"top",
     "SELECT name, country, score FROM scores WHERE type = $1::smallint ORDER BY score DESC, id "
     "LIMIT $2::integer"},
    {"list",
     "SELECT id, type, name, country, score, extract(epoch FROM created_at)::bigint, source FROM scores "
     "WHERE $1::smallint < 0 OR type = $1::smallint ORDER BY type, score DESC, id LIMIT $2::integer"},
    {"remove", "DELETE FROM scores WHERE id = ANY ($1::bigint[])"},
    {"remove_source", "DELETE FROM scores WHERE source = $1"},
};

// SQLSTATEs that waiting or the operator may mend: a lost connection (08),
// no room or memory (53), a shutdown or a cancelled statement (57), a
// conflict (40), the machine (58), a lock (55P03), a read-only standby (25006).
bool CannotNow(std::string_view state) {
    const std::string_view kind = state.substr(0, 2);
    return kind == "08" || kind == "53" || kind == "57" || kind == "40" || kind == "58" || state == "55P03" ||
           state == "25006";
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

// Until the connection's socket is ready for `events`; false when the time ran out.
bool WaitFor(pg_conn* connection, short events, Clock::time_point deadline) {
    pollfd p{PQsocket(connection), events, 0};
    if (p.fd < 0) return false;
    for (;;) {
        const int ms = MillisecondsUntil(deadline);
        if (ms <= 0) return false;
        const int n = poll(&p, 1, ms);
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

std::string Message(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    for (char& c : message)
        if (c == '\n' || c == '\t') c = ' ';
    return message;
}

// An idle connection hears from the server only when the server is going
// (a restart, an administrator's kill): readable means dropped.
bool LooksAlive(pg_conn* connection) {
    if (PQstatus(connection) != CONNECTION_OK) return false;
    pollfd p{PQsocket(connection), POLLIN, 0};
    return p.fd >= 0 && poll(&p, 1, 0) == 0;
}

}  // namespace

void PostgresStore::Finish::operator()(pg_conn* connection) const {
    PQfinish(connection);
}
void PostgresStore::ClearResult::operator()(pg_result* result) const {
    PQclear(result);
}

// A borrowed connection, given back when it goes; a broken one is dropped
// instead, and its place in the pool freed.
class PostgresStore::Lease {
public:
    Lease(PostgresStore& store, Clock::time_point deadline) : store_(store), deadline_(deadline) {
        {
            std::unique_lock lock(store_.mutex_);
            const bool free = store_.returned_.wait_until(lock, deadline, [&] {
                return !store_.idle_.empty() ||
                       store_.open_ < std::max<std::size_t>(store_.limits_.connections, 1);
            });
            if (!free) {
                lock.unlock();
                store_.log_.Fail("no free database connection within the wait");
            }
            if (store_.idle_.empty()) {
                ++store_.open_;
            } else {
                connection_ = std::move(store_.idle_.back());
                store_.idle_.pop_back();
            }
        }
        if (connection_ && !LooksAlive(connection_.get())) connection_.reset();
        if (!connection_) Renew();
    }
    ~Lease() { Release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    pg_conn* get() const { return connection_.get(); }
    Clock::time_point Deadline() const { return deadline_; }
    void Break() { connection_.reset(); }
    bool Broken() const { return !connection_; }

    // A new connection in place of the old one, or StoreUnavailable.
    void Renew() {
        connection_.reset();
        std::string why;
        connection_ = store_.Open(deadline_, why);
        if (connection_ && !store_.Prepare(connection_.get(), deadline_, why)) connection_.reset();
        if (!connection_) {
            Release();
            store_.log_.Fail(why);
        }
    }

private:
    void Release() {
        if (released_) return;
        released_ = true;
        {
            std::lock_guard lock(store_.mutex_);
            if (connection_)
                store_.idle_.push_back(std::move(connection_));
            else
                --store_.open_;
        }
        store_.returned_.notify_one();
    }

    PostgresStore& store_;
    Clock::time_point deadline_;
    Connection connection_;
    bool released_ = false;
};

PostgresStore::PostgresStore(std::string address, StoreLimits limits)
    : address_(std::move(address)), limits_(limits) {
    // Starting may wait longer than a request: nothing is served yet.
    const Clock::time_point deadline =
        Clock::now() + std::max<Clock::duration>(limits_.wait, std::chrono::seconds(10));
    std::string why;
    Connection first = Open(deadline, why);
    if (!first) throw StoreError("postgresql: " + why);
    MakeTables(first.get());
    if (!Prepare(first.get(), deadline, why)) throw StoreError("postgresql: " + why);
    idle_.push_back(std::move(first));
    open_ = 1;
}

PostgresStore::Connection PostgresStore::Open(Clock::time_point deadline, std::string& why) const {
    // The address comes last so that its own settings win over these. The
    // keepalives find a peer that went away without a word; the statement
    // timeout stops work nobody waits for any more.
    const std::string connectSeconds =
        std::to_string(std::max<long>(2, std::chrono::ceil<std::chrono::seconds>(limits_.wait).count()));
    const std::string options =
        "-c statement_timeout=" + std::to_string(std::chrono::milliseconds(limits_.wait).count());
    const char* keys[] = {
        "connect_timeout",  "application_name", "keepalives", "keepalives_idle", "keepalives_interval",
        "keepalives_count", "tcp_user_timeout", "options",    "dbname",          nullptr};
    const char* values[] = {connectSeconds.c_str(), "gravewake-scores", "1",    "10", "5", "3", "15000",
                            options.c_str(),        address_.c_str(),   nullptr};
    Connection connection(PQconnectStartParams(keys, values, 1));
    if (!connection) {
        why = "out of memory";
        return nullptr;
    }
    // The server's notices ("terminating connection ...") would go to stderr
    // on their own; what matters of them reaches the log as a failure.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (PQstatus(connection.get()) != CONNECTION_BAD && state != PGRES_POLLING_OK &&
           state != PGRES_POLLING_FAILED) {
        if (!WaitFor(connection.get(), state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline)) {
            why = "connecting took longer than the wait";
            return nullptr;
        }
        state = PQconnectPoll(connection.get());
    }
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        why = "cannot connect: " + RedactedMessage(Message(PQerrorMessage(connection.get())), address_);
        return nullptr;
    }
    return connection;
}

void PostgresStore::MakeTables(pg_conn* connection) const {
    const auto exec = [&](const std::string& sql) {
        const Result result(PQexec(connection, sql.c_str()));
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw StoreError("postgresql: making the tables failed: " + Message(PQerrorMessage(connection)));
        return status == PGRES_TUPLES_OK && PQntuples(result.get()) == 1
                   ? std::string(PQgetvalue(result.get(), 0, 0))
                   : std::string();
    };
    exec("BEGIN");
    try {
        exec(kSchema);
        constexpr std::size_t kLatest = std::size(kMigrations);
        std::size_t version = std::stoul(exec("SELECT coalesce(max(version), 0) FROM scores_schema"));
        for (; version < kLatest; ++version) exec(kMigrations[version]);
        exec("DELETE FROM scores_schema");
        exec("INSERT INTO scores_schema (version) VALUES (" + std::to_string(std::max(version, kLatest)) +
             ")");
        exec("COMMIT");
    } catch (...) {
        const Result rollback(PQexec(connection, "ROLLBACK"));
        throw;
    }
}

bool PostgresStore::Prepare(pg_conn* connection, Clock::time_point deadline, std::string& why) const {
    for (const Prepared& p : kStatements) {
        if (!PQsendPrepare(connection, p.name, p.sql, 0, nullptr)) {
            why = "preparing failed: " + Message(PQerrorMessage(connection));
            return false;
        }
        const Result result = Await(connection, deadline);
        if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
            why = "preparing failed: " +
                  (result ? Message(PQerrorMessage(connection)) : std::string("no answer within the wait"));
            return false;
        }
    }
    return true;
}

PostgresStore::Result PostgresStore::Await(pg_conn* connection, Clock::time_point deadline) {
    Result first;
    for (;;) {
        while (PQisBusy(connection))
            if (!WaitFor(connection, POLLIN, deadline) || !PQconsumeInput(connection)) return nullptr;
        PGresult* next = PQgetResult(connection);
        if (!next) return first;
        if (first)
            PQclear(next);
        else
            first.reset(next);
    }
}

PostgresStore::Result PostgresStore::Run(const char* what, const char* statement,
                                         const std::vector<std::string>& values, int wanted) {
    std::vector<const char*> pointers;
    for (const std::string& v : values) pointers.push_back(v.c_str());
    Lease lease(*this, Clock::now() + limits_.wait);
    for (int attempt = 0;; ++attempt) {
        Result result;
        if (PQsendQueryPrepared(lease.get(), statement, static_cast<int>(pointers.size()), pointers.data(),
                                nullptr, nullptr, 0))
            result = Await(lease.get(), lease.Deadline());
        if (result && PQresultStatus(result.get()) == wanted) return result;

        const bool lost = PQstatus(lease.get()) != CONNECTION_OK;
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        const std::string why = std::string(what) + " failed: " +
                                (result || lost ? Message(PQerrorMessage(lease.get()))
                                                : std::string("no answer within the wait"));
        // Half a conversation cannot be picked up again.
        if (!result || lost) lease.Break();
        // A connection dropped under us, or one that lost its statements
        // (a pooler in between may do that), is worth one more try.
        const bool lostStatement = state && std::string_view(state) == "26000";
        if (attempt == 0 && (lost || lostStatement) && Clock::now() < lease.Deadline()) {
            lease.Renew();
            continue;
        }
        if (!result || lost || (state && CannotNow(state))) log_.Fail(why);
        LogLineAs(kProgramName, "%s", why.c_str());
        return nullptr;
    }
}

AddOutcome PostgresStore::Insert(const protocol::Result& r, const std::string& source) {
    const Result result =
        Run("storing a result", "add",
            {std::to_string(r.type), r.name, r.country, std::to_string(r.score), r.nonce, source},
            PGRES_COMMAND_OK);
    if (!result) return AddOutcome::Failed;
    return std::string_view(PQcmdTuples(result.get())) == "1" ? AddOutcome::Stored : AddOutcome::NonceUsed;
}

std::optional<std::vector<ScoreEntry>> PostgresStore::Top(int type, int count) {
    const Result result =
        Run("reading the scores", "top", {std::to_string(type), std::to_string(count)}, PGRES_TUPLES_OK);
    if (!result) return std::nullopt;
    std::vector<ScoreEntry> entries;
    const int rows = PQntuples(result.get());
    entries.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        entries.push_back({PQgetvalue(result.get(), row, 0), PQgetvalue(result.get(), row, 1),
                           std::stoll(PQgetvalue(result.get(), row, 2))});
    return entries;
}

std::vector<StoredRow> PostgresStore::List(std::optional<int> type, int count) {
    const Result result = Run("listing the scores", "list",
                              {std::to_string(type.value_or(-1)), std::to_string(count)}, PGRES_TUPLES_OK);
    if (!result) log_.Fail("listing the scores failed");
    std::vector<StoredRow> rows;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        const auto text = [&](int column) { return std::string(PQgetvalue(result.get(), row, column)); };
        rows.push_back({std::stoll(text(0)), std::stoi(text(1)), text(2), text(3), std::stoll(text(4)),
                        std::stoll(text(5)), text(6)});
    }
    return rows;
}

int PostgresStore::Remove(const std::vector<std::int64_t>& ids) {
    std::string array = "{";
    for (const std::int64_t id : ids) {
        if (array.size() > 1) array += ',';
        array += std::to_string(id);
    }
    array += '}';
    const Result result = Run("removing", "remove", {array}, PGRES_COMMAND_OK);
    if (!result) log_.Fail("removing failed");
    return std::stoi(PQcmdTuples(result.get()));
}

int PostgresStore::RemoveSource(const std::string& source) {
    const Result result = Run("removing", "remove_source", {source}, PGRES_COMMAND_OK);
    if (!result) log_.Fail("removing failed");
    return std::stoi(PQcmdTuples(result.get()));
}

}  // namespace gw::scores
