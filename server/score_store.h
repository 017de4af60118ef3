// Where the world's results are kept. Every result carries the single-use p
// it was sent with, and a p is taken at most once across every server that
// shares the database.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/protocol.h"

namespace gw::scores {

inline constexpr int kTopCount = 100;  // places on the world page

// What became of the run sent with a result. Offline: it replays to its
// result, but its game named no attempt, so nothing says when or from
// what start it was played.
enum class RunState : int { None = -1, Queued = 0, Checking = 1, Verified = 2, Rejected = 3, Offline = 4 };

struct ScoreEntry {
    std::string name;
    std::string country;
    std::int64_t score = 0;
    // Known where the server checks runs.
    std::int64_t id = 0;
    std::int64_t storedAt = 0;  // seconds since the epoch
    RunState run = RunState::None;
    std::string simulation{};  // that recorded its run (SimulationName), when it has one

    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

// A stored result as the operator sees it.
struct StoredRow {
    std::int64_t id = 0;
    int type = 0;
    std::string name;
    std::string country;
    std::int64_t score = 0;
    std::int64_t storedAt = 0;  // seconds since the epoch
    std::string source;         // keyed hash of the sender's address; empty on rows older than it

    friend bool operator==(const StoredRow&, const StoredRow&) = default;
};

enum class AddOutcome { Stored, NonceUsed, Failed };

// Opening a store failed; the message never holds a password.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The database cannot do it now: busy, read-only, full, unreachable or too
// slow. Nothing was stored; the same request may succeed later.
struct StoreUnavailable : StoreError {
    using StoreError::StoreError;
};

struct StoreLimits {
    // The longest one operation waits for the database, in all: for a turn
    // to write, a pooled connection, a lock, (re)connecting and the answer.
    std::chrono::milliseconds wait{1500};
    std::size_t connections = 8;  // as many as the threads that talk to the database
};

// Safe to call from many threads at once. Every operation throws
// StoreUnavailable when the database cannot do it now.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // `source` is kept with the result (see SourceHash).
    AddOutcome Add(const protocol::Result& result, const std::string& source = {}) {
        return Insert(result, source);
    }
    // Best first, equal scores in the order they arrived; nothing on an
    // error that waiting will not mend.
    virtual std::optional<std::vector<ScoreEntry>> Top(int type, int count) = 0;

    // For moderation: up to `count` rows in the world page's order, of one
    // type or of all; how many rows went. A row goes with its run, in the
    // same transaction.
    virtual std::vector<StoredRow> List(std::optional<int> type, int count) = 0;
    virtual int Remove(const std::vector<std::int64_t>& ids) = 0;
    virtual int RemoveSource(const std::string& source) = 0;

private:
    virtual AddOutcome Insert(const protocol::Result& result, const std::string& source) = 0;
};

bool IsPostgresAddress(const std::string& db);

// The address with any password replaced by "***", fit for a log line.
std::string RedactedAddress(const std::string& db);
// `message` with every password of the address `db` replaced by "***": the
// database's own messages may quote the address they were given.
std::string RedactedMessage(std::string message, const std::string& db);

// PostgreSQL for "postgresql://..." or "postgres://...", otherwise a SQLite
// file. Makes the tables when they are missing and brings older ones up to
// date, keeping their rows; throws StoreError.
std::unique_ptr<ScoreStore> OpenStore(const std::string& db, StoreLimits limits = {});

}  // namespace gw::scores
