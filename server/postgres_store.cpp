#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <string_view>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

namespace {

// Several servers may start at once on an empty database; the lock lets
// only one of them make the tables.
constexpr const char* kSchema = R"(
BEGIN;
SET LOCAL client_min_messages = warning;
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
COMMIT;
)";

constexpr const char* kAdd =
    "INSERT INTO scores (type, name, country, score, nonce) VALUES ($1::smallint, $2, $3, $4::bigint, $5) "
    "ON CONFLICT (nonce) DO NOTHING";

constexpr const char* kTop =
    "SELECT name, country, score FROM scores WHERE type = $1::smallint ORDER BY score DESC, id LIMIT "
    "$2::integer";

struct ClearResult {
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, ClearResult>;

bool Succeeded(const PgResult& result, ExecStatusType wanted) {
    return result && PQresultStatus(result.get()) == wanted;
}

void Complain(const char* what, pg_conn* connection) {
    LogLineAs(kProgramName, "%s failed: %s", what, PQerrorMessage(connection));
}

}  // namespace

void PostgresStore::Finish::operator()(pg_conn* connection) const {
    PQfinish(connection);
}

PostgresStore::PostgresStore(std::string address, std::size_t connections) : address_(std::move(address)) {
    Connection first = Connect();
    const PgResult schema(PQexec(first.get(), kSchema));
    if (!Succeeded(schema, PGRES_COMMAND_OK))
        throw StoreError(std::string("postgresql: making the tables failed: ") + PQerrorMessage(first.get()));
    if (!PrepareStatements(first.get()))
        throw StoreError(std::string("postgresql: ") + PQerrorMessage(first.get()));
    idle_.push_back(std::move(first));
    while (idle_.size() < connections) {
        Connection next = Connect();
        if (!PrepareStatements(next.get()))
            throw StoreError(std::string("postgresql: ") + PQerrorMessage(next.get()));
        idle_.push_back(std::move(next));
    }
}

PostgresStore::Connection PostgresStore::Connect() const {
    // The address comes last so that its own settings win over these.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "gravewake-scores", address_.c_str(), nullptr};
    Connection connection(PQconnectdbParams(keys, values, 1));
    if (!connection) throw StoreError("postgresql: out of memory");
    if (PQstatus(connection.get()) != CONNECTION_OK)
        throw StoreError(std::string("postgresql: cannot connect: ") + PQerrorMessage(connection.get()));
    return connection;
}

bool PostgresStore::PrepareStatements(pg_conn* connection) {
    const PgResult add(PQprepare(connection, "add", kAdd, 5, nullptr));
    const PgResult top(PQprepare(connection, "top", kTop, 2, nullptr));
    return Succeeded(add, PGRES_COMMAND_OK) && Succeeded(top, PGRES_COMMAND_OK);
}

void PostgresStore::Recover(pg_conn* connection) {
    if (PQstatus(connection) == CONNECTION_OK) return;
    PQreset(connection);
    if (PQstatus(connection) == CONNECTION_OK) PrepareStatements(connection);
}

PostgresStore::Lease::Lease(PostgresStore& store) : store_(store) {
    std::unique_lock lock(store_.mutex_);
    store_.returned_.wait(lock, [&] { return !store_.idle_.empty(); });
    connection_ = std::move(store_.idle_.back());
    store_.idle_.pop_back();
}

PostgresStore::Lease::~Lease() {
    {
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(std::move(connection_));
    }
    store_.returned_.notify_one();
}

AddOutcome PostgresStore::Add(const protocol::Result& r) {
    const std::string type = std::to_string(r.type);
    const std::string score = std::to_string(r.score);
    const char* values[] = {type.c_str(), r.name.c_str(), r.country.c_str(), score.c_str(), r.nonce.c_str()};
    const Lease lease(*this);
    const PgResult result(PQexecPrepared(lease.get(), "add", 5, values, nullptr, nullptr, 0));
    if (!Succeeded(result, PGRES_COMMAND_OK)) {
        Complain("storing a result", lease.get());
        Recover(lease.get());
        return AddOutcome::Failed;
    }
    return std::string_view(PQcmdTuples(result.get())) == "1" ? AddOutcome::Stored : AddOutcome::NonceUsed;
}

std::optional<std::vector<ScoreEntry>> PostgresStore::Top(int type, int count) {
    const std::string typeText = std::to_string(type);
    const std::string countText = std::to_string(count);
    const char* values[] = {typeText.c_str(), countText.c_str()};
    const Lease lease(*this);
    const PgResult result(PQexecPrepared(lease.get(), "top", 2, values, nullptr, nullptr, 0));
    if (!Succeeded(result, PGRES_TUPLES_OK)) {
        Complain("reading the scores", lease.get());
        Recover(lease.get());
        return std::nullopt;
    }
    std::vector<ScoreEntry> entries;
    const int rows = PQntuples(result.get());
    entries.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        entries.push_back({PQgetvalue(result.get(), row, 0), PQgetvalue(result.get(), row, 1),
                           std::stoll(PQgetvalue(result.get(), row, 2))});
    return entries;
}

}  // namespace gw::scores
