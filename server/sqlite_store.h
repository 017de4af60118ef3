// The results in one SQLite file (WAL), one connection behind a mutex:
// SQLite writes one at a time anyway, and the busy timeout lets several
// processes share the file.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/score_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gw::scores {

class SqliteStore final : public ScoreStore {
public:
    explicit SqliteStore(const std::string& path);

    AddOutcome Add(const protocol::Result& result) override;
    std::optional<std::vector<ScoreEntry>> Top(int type, int count) override;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    Statement Prepare(const char* sql);
    void Execute(const char* sql);

    std::mutex mutex_;
    std::unique_ptr<sqlite3, CloseDb> db_;
    Statement add_;
    Statement top_;
};

}  // namespace gw::scores
