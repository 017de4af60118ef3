/*
 * Runs the score database's maintenance commands from the command line. RunAdminCommand recognises
 * the three names, ParseCommand fills a Command from the remaining words, and Run opens the store
 * and carries it out. The exit code is 0 when done, 1 when the database is missing or fails, and 2
 * for a wrong command line; results go to standard output and complaints to the log.
 */
#include "server/admin.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "server/options.h"
#include "server/program_name.h"
#include "server/score_store.h"

namespace gw::scores {

namespace {

constexpr const char* kUsage =
    "usage: gravewake-scores list [--db WHERE] [--type 0|1|2] [--limit N]\n"
    "       gravewake-scores remove [--db WHERE] ID...\n"
    "       gravewake-scores remove-source [--db WHERE] HASH\n"
    "  list shows the stored results in the world page's order: id, type, score, name, country,\n"
    "  when it was stored (UTC) and the hash of the address it came from. remove takes results by\n"
    "  id, remove-source every result from one address hash.\n";

struct Command {
    std::string name;
    std::string db = Options{}.db;
    std::optional<int> type;
    int limit = 100;
    std::vector<std::string> words;  // what is left: ids or a hash
};

// The whole text must be a number within the limits, both included: "12x", "+5", " 7" and an empty
// text all give nothing, as does a number too big for the type.
template <typename Number>
std::optional<Number> Parse(std::string_view text, Number low, Number high) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return {};
    return value;
}

// False, with the reason said, on a bad command line.
bool ParseCommand(const std::vector<std::string_view>& args, Command& c) {
    // Needs at least the command's name in `args`, which RunAdminCommand has made sure of.
    c.name = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        // A single dash does not make an option: "-5" is kept as a word, and remove later refuses
        // it as an id.
        if (!name.starts_with("--")) {
            c.words.emplace_back(name);
            continue;
        }
        // Both "--limit=5" and "--limit 5" work. In the second form the next argument is the value
        // whatever it looks like, and "--db=" counts as an empty value, not as a missing one.
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        // Only --db goes with every command; --type and --limit belong to list, and remove refuses
        // them as unknown.
        const bool known = name == "--db" || (c.name == "list" && (name == "--type" || name == "--limit"));
        if (!known || !value) {
            LogLineAs(kProgramName, "%s: %s %s", c.name.c_str(), known ? "no value for" : "unknown option",
                      std::string(name).c_str());
            return false;
        }
        if (name == "--db") {
            c.db = *value;
        } else if (name == "--type") {
            c.type = Parse(*value, 0, 2);
            if (!c.type) return LogLineAs(kProgramName, "list: --type is 0, 1 or 2"), false;
        } else {
            const std::optional<int> limit = Parse(*value, 1, 1'000'000);
            if (!limit) return LogLineAs(kProgramName, "list: --limit is 1 to 1000000"), false;
            c.limit = *limit;
        }
    }
    // The words are checked after the loop, since options and ids may come in any order.
    if (c.name == "list" && !c.words.empty()) return LogLineAs(kProgramName, "list takes no ids"), false;
    if (c.name == "remove" && c.words.empty()) return LogLineAs(kProgramName, "remove: which ids?"), false;
    if (c.name == "remove-source" && c.words.size() != 1)
        return LogLineAs(kProgramName, "remove-source takes one hash"), false;
    return true;
}

// For example, 0 gives 1970-01-01T00:00:00Z; a time that gmtime_r cannot convert gives "?".
std::string Utc(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    char text[32] = "?";
    if (gmtime_r(&t, &tm)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Expects a command that ParseCommand has accepted; what depends on the words themselves, ids and
// hash, is checked here.
int Run(const Command& c) {
    // A mistyped path would otherwise become a new, empty database.
    if (!IsPostgresAddress(c.db) && !std::filesystem::exists(c.db)) {
        LogLineAs(kProgramName, "%s: no database at %s", c.name.c_str(), c.db.c_str());
        return 1;
    }
    const std::unique_ptr<ScoreStore> store = OpenStore(c.db);
    if (c.name == "list") {
        std::printf("id\ttype\tscore\tname\tcountry\tstored\tsource\n");
        for (const StoredRow& row : store->List(c.type, c.limit))
            std::printf("%lld\t%d\t%lld\t%s\t%s\t%s\t%s\n", static_cast<long long>(row.id), row.type,
                        static_cast<long long>(row.score), row.name.c_str(), row.country.c_str(),
                        Utc(row.storedAt).c_str(), row.source.empty() ? "-" : row.source.c_str());
        return 0;
    }
    if (c.name == "remove") {
        // All ids are read before the first is removed, so one bad id leaves the database as it
        // was.
        std::vector<std::int64_t> ids;
        for (const std::string& word : c.words) {
            const std::optional<std::int64_t> id = Parse<std::int64_t>(word, 1, INT64_MAX);
            if (!id) {
                LogLineAs(kProgramName, "remove: %s is not an id", word.c_str());
                return 2;
            }
            ids.push_back(*id);
        }
        // The second number counts the ids as typed, a repeated one each time.
        std::printf("removed %d of %zu\n", store->Remove(ids), ids.size());
        return 0;
    }
    // Only remove-source is left here, and ParseCommand has seen to it that there is exactly one
    // word.
    const std::string& hash = c.words[0];
    // Exactly 32 digits in lower case, as the hash is compared as text; capitals A to F are
    // refused.
    if (hash.size() != 32 || hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
        LogLineAs(kProgramName, "remove-source: %s is not a source hash (32 hex digits)", hash.c_str());
        return 2;
    }
    std::printf("removed %d\n", store->RemoveSource(hash));
    return 0;
}

}  // namespace

// Nothing is returned when the first word is not one of these commands, which leaves the arguments
// to the caller; otherwise the value is the exit code.
std::optional<int> RunAdminCommand(const std::vector<std::string_view>& args) {
    if (args.empty() || (args[0] != "list" && args[0] != "remove" && args[0] != "remove-source"))
        return std::nullopt;
    Command command;
    if (!ParseCommand(args, command)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Opening the store and working on it may both throw; either way the failure becomes one log
    // line and exit code 1.
    try {
        return Run(command);
    } catch (const std::exception& e) {
        // The messages never hold a password; the address is shown without one.
        LogLineAs(kProgramName, "%s on %s: %s", command.name.c_str(), RedactedAddress(command.db).c_str(),
                  e.what());
        return 1;
    }
}

}  // namespace gw::scores
