// The results in PostgreSQL, through a small pool of connections: a thread
// borrows one for a statement and gives it back. Several servers may share
// the database; the UNIQUE p column keeps them honest. Every wait (for a
// connection, for connecting, for an answer) ends by StoreLimits::wait, and
// a connection the database dropped is made anew, its statements prepared
// again, when it is next lent.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/score_store.h"
#include "server/store_log.h"

struct pg_conn;
struct pg_result;

namespace gw::scores {

class PostgresStore final : public ScoreStore {
public:
    explicit PostgresStore(std::string address, StoreLimits limits = {});

    std::optional<std::vector<ScoreEntry>> Top(int type, int count) override;
    std::vector<StoredRow> List(std::optional<int> type, int count) override;
    int Remove(const std::vector<std::int64_t>& ids) override;
    int RemoveSource(const std::string& source) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Finish {
        void operator()(pg_conn* connection) const;
    };
    using Connection = std::unique_ptr<pg_conn, Finish>;
    struct ClearResult {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ClearResult>;
    class Lease;

    AddOutcome Insert(const protocol::Result& result, const std::string& source) override;
    // Connected, or nothing with `why` said.
    Connection Open(Clock::time_point deadline, std::string& why) const;
    void MakeTables(pg_conn* connection) const;
    bool Prepare(pg_conn* connection, Clock::time_point deadline, std::string& why) const;
    // The answer to the one command sent; nothing when the connection broke
    // or the time ran out.
    static Result Await(pg_conn* connection, Clock::time_point deadline);
    // A prepared statement on a lent connection, once more on a fresh one
    // when the lent one was dropped under us. Nothing on an error waiting
    // will not mend; StoreUnavailable on one it may.
    Result Run(const char* what, const char* statement, const std::vector<std::string>& values, int wanted);

    std::string address_;
    StoreLimits limits_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<Connection> idle_;
    std::size_t open_ = 0;  // lent or idle
    UnavailableLog log_;
};

}  // namespace gw::scores
