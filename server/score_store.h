// Where the world's results are kept. Every result carries the single-use p
// it was sent with, and a p is taken at most once across every server that
// shares the database.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/protocol.h"

namespace gw::scores {

inline constexpr int kTopCount = 100;  // places on the world page

struct ScoreEntry {
    std::string name;
    std::string country;
    std::int64_t score = 0;

    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

enum class AddOutcome { Stored, NonceUsed, Failed };

// Opening a store failed; the message never holds a password.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The database cannot be reached or used just now (down, busy, read-only,
// full, too slow): the request may be tried again later.
struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Safe to call from many threads at once.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    virtual AddOutcome Add(const protocol::Result& result) = 0;
    // Best first, equal scores in the order they arrived; nothing on an error.
    virtual std::optional<std::vector<ScoreEntry>> Top(int type, int count) = 0;
};

bool IsPostgresAddress(const std::string& db);

// PostgreSQL for "postgresql://..." or "postgres://...", otherwise a SQLite
// file. Makes the tables when they are missing; throws StoreError.
std::unique_ptr<ScoreStore> OpenStore(const std::string& db);

}  // namespace gw::scores
