#include <utility>
#include <vector>

#include "server/postgres_store.h"
#include "server/score_store.h"
#include "server/sqlite_store.h"

namespace gw::scores {

bool IsPostgresAddress(const std::string& db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

namespace {

// Where the passwords are in an address: postgresql://user:PASSWORD@host/...,
// and ...?password=PASSWORD&... or "password=PASSWORD" in a key=value string.
std::vector<std::pair<std::size_t, std::size_t>> PasswordSpans(const std::string& db) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    if (IsPostgresAddress(db)) {
        const std::size_t start = db.find("://") + 3;
        const std::size_t at = db.find('@', start);
        const std::size_t colon = db.find(':', start);
        if (at != std::string::npos && colon < at) spans.emplace_back(colon + 1, at - colon - 1);
    }
    for (std::size_t from = 0; (from = db.find("password=", from)) != std::string::npos;) {
        from += 9;
        const std::size_t end = db.find_first_of("& ", from);
        spans.emplace_back(from, (end == std::string::npos ? db.size() : end) - from);
    }
    return spans;
}

}  // namespace

std::string RedactedAddress(const std::string& db) {
    std::string text = db;
    const auto spans = PasswordSpans(db);
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) text.replace(it->first, it->second, "***");
    return text;
}

std::string RedactedMessage(std::string message, const std::string& db) {
    for (const auto& [start, length] : PasswordSpans(db)) {
        const std::string password = db.substr(start, length);
        if (password.empty()) continue;
        for (std::size_t at = 0; (at = message.find(password, at)) != std::string::npos; at += 3)
            message.replace(at, password.size(), "***");
    }
    return message;
}

std::unique_ptr<ScoreStore> OpenStore(const std::string& db, StoreLimits limits) {
    if (IsPostgresAddress(db)) return std::make_unique<PostgresStore>(db, limits);
    return std::make_unique<SqliteStore>(db, limits);
}

}  // namespace gw::scores
