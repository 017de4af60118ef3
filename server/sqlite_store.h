// The results in one SQLite file (WAL). Writes take turns on one connection,
// as SQLite writes one at a time anyway, and results that arrive while one
// is being written go together in the next transaction: each commit waits
// for the disk, so one commit for many is what lets results arrive faster
// than the disk syncs. Reads have connections of their own, so a write that
// waits on another process never stalls the page. Every wait is bounded by
// StoreLimits::wait.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/add_batches.h"
#include "server/score_store.h"
#include "server/store_log.h"
#include "server/write_turn.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gw::scores {

class SqliteStore final : public ScoreStore {
public:
    explicit SqliteStore(const std::string& path, StoreLimits limits = {});
    ~SqliteStore() override;

    std::optional<std::vector<ScoreEntry>> Top(int type, int count) override;
    std::vector<StoredRow> List(std::optional<int> type, int count) override;
    int Remove(const std::vector<std::int64_t>& ids) override;
    int RemoveSource(const std::string& source) override;

private:
    using Clock = std::chrono::steady_clock;
    class Connection;
    class ReadLease;

    AddOutcome Insert(const protocol::Result& result, const std::string& source) override;
    void Migrate();
    // One transaction for all of them; sets each one's outcome, never throws.
    void CommitTogether(const std::vector<PendingAdd*>& batch);
    // The rows of `sql` on a read connection; nothing on an error waiting
    // will not mend (logged), StoreUnavailable on one it may.
    template <typename Row, typename Bind, typename Take>
    std::optional<std::vector<Row>> Read(const char* what, const char* sql, Bind bind, Take take);
    // Runs `body` on the write connection in its turn, within the wait.
    template <typename Body>
    auto Write(Body&& body);

    StoreLimits limits_;
    WriteTurn writeTurn_;
    AddBatches batches_;
    std::unique_ptr<Connection> writer_;
    std::mutex readersMutex_;
    std::condition_variable readerReturned_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;
    UnavailableLog log_;
};

}  // namespace gw::scores
