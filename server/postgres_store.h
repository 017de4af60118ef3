// The results in PostgreSQL, through a small pool of connections: a thread
// borrows one for a statement and gives it back. Several servers may share
// the database; the UNIQUE p column keeps them honest.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/score_store.h"

struct pg_conn;

namespace gw::scores {

class PostgresStore final : public ScoreStore {
public:
    explicit PostgresStore(std::string address, std::size_t connections = 4);

    AddOutcome Add(const protocol::Result& result) override;
    std::optional<std::vector<ScoreEntry>> Top(int type, int count) override;

private:
    struct Finish {
        void operator()(pg_conn* connection) const;
    };
    using Connection = std::unique_ptr<pg_conn, Finish>;

    // A borrowed connection, given back when it goes.
    class Lease {
    public:
        explicit Lease(PostgresStore& store);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        pg_conn* get() const { return connection_.get(); }

    private:
        PostgresStore& store_;
        Connection connection_;
    };

    Connection Connect() const;
    static bool PrepareStatements(pg_conn* connection);
    // After a failure: a broken connection is made anew before it is lent again.
    static void Recover(pg_conn* connection);

    std::string address_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<Connection> idle_;
};

}  // namespace gw::scores
