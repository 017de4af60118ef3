#include "server/options.h"

#include <arpa/inet.h>

#include <charconv>

namespace gw::scores {

namespace {

std::optional<int> Number(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "ADDR:PORT", "[IPV6]:PORT".
bool SplitListen(std::string_view text, Options& options) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    const std::optional<int> port = Number(text.substr(colon + 1), 0, 65535);
    if (!port) return false;
    options.host = host;
    options.port = *port;
    return true;
}

}  // namespace

std::string Usage() {
    return "usage: gravewake-scores [options]\n"
           "  --listen ADDR:PORT   where to serve (default 127.0.0.1:8642; port 0 picks a free one)\n"
           "  --db WHERE           a SQLite file, or postgresql://... (default gravewake-scores.db)\n"
           "  --secret-file FILE   the key that signs the values handed out (default: a random key\n"
           "                       for this run only)\n"
           "  --rate-limit N       submissions a minute from one client address (default 30)\n"
           "  --attempt-rate-limit N  attempts asked for, started or ended a minute from one\n"
           "                       client address (default 60)\n"
           "  --nonce-ttl SECONDS  how long a handed-out value stays good (default 300)\n"
           "  --max-header-bytes N request line and headers at most; more gets 414 or 431 and a\n"
           "                       close (default 8192)\n"
           "  --request-timeout SECONDS  a whole request must arrive within this (default 10)\n"
           "  --idle-timeout SECONDS     a kept-alive connection with nothing to say is closed after\n"
           "                       this (default 5)\n"
           "  --max-connections N  open connections in all (default 10000)\n"
           "  --max-connections-per-address N  open connections from one client address, an IPv6\n"
           "                       /64 counted as one (default 32)\n"
           "  --threads N          threads serving clients (default 2)\n"
           "  --db-workers N       threads talking to the database (default 8)\n"
           "  --trusted-proxy ADDR the reverse proxy whose X-Real-IP header names the client; from\n"
           "                       any other address the header is ignored (default: none)\n"
           "  --verifier FILE      the game's gravewake-verify, which plays each run sent with a\n"
           "                       result again (default: the one beside this program)\n"
           "  --game-dir DIR       the game's data for it (default: this program's folder, or\n"
           "                       ../share/gravewake when installed)\n"
           "  --checkers DIR       the checkers of other releases, a folder each holding its\n"
           "                       gravewake-verify and data/: each plays the runs its release\n"
           "                       recorded; a folder added later is found within seconds, and\n"
           "                       the runs that waited for it are checked (default: none)\n"
           "  --web-dir DIR        the browser game's pages and files, served under /game/\n"
           "                       (default: the web/ folder beside the game's data, if any)\n"
           "  --verifiers N        runs checked at once, each in a child process (default 1)\n"
           "  --verify-duty PERCENT  of each checker's time at most spent checking: after a run\n"
           "                       that took t of CPU it rests t*(100-PERCENT)/PERCENT (default 50)\n"
           "  --verify-cpu SECONDS CPU time one run may take at most; its child is killed past it,\n"
           "                       or past a hundredth of the run's play time (at least 0.2 s),\n"
           "                       and the run is rejected as too costly to check (default 10)\n"
           "  --verify-memory MIB  memory one checking child may map (default 1024)\n"
           "  --run-queue N        runs waiting to be checked at most; more get 503 (default 256)\n"
           "  --runs-per-sender N  runs of one sender (an address, an IPv6 /64) waiting at most;\n"
           "                       more get 429 (default 4)\n"
           "  --run-quota MIB      bytes of runs kept (waiting or proved) for one sender; more get\n"
           "                       507 (default 64)\n"
           "  --body-memory MIB    bytes of request bodies and run downloads in flight in all; more\n"
           "                       get 503 (default 64; a quarter of it for one sender)\n"
           "  --verify-user NAME   the user checking children run as when the server may switch\n"
           "                       users (default gravewake-verify, else nobody)\n"
           "  --help               this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> value;
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--help" && !value) {
            o.help = true;
            continue;
        }
        // The numeric options: where each goes and what it may be.
        struct Bounded {
            std::string_view name;
            int Options::*field;
            int low, high;
        };
        static constexpr Bounded kNumbers[] = {
            {"--rate-limit", &Options::rateLimit, 1, 1'000'000},
            {"--attempt-rate-limit", &Options::attemptRateLimit, 1, 1'000'000},
            {"--nonce-ttl", &Options::nonceTtl, 1, 30 * 24 * 3600},
            {"--max-header-bytes", &Options::maxHeaderBytes, 1024, 64 * 1024},
            {"--request-timeout", &Options::requestTimeout, 1, 3600},
            {"--idle-timeout", &Options::idleTimeout, 1, 3600},
            {"--max-connections", &Options::maxConnections, 1, 1'000'000},
            {"--max-connections-per-address", &Options::maxConnectionsPerAddress, 1, 1'000'000},
            {"--threads", &Options::threads, 1, 256},
            {"--db-workers", &Options::dbWorkers, 1, 256},
            {"--verifiers", &Options::verifiers, 1, 64},
            {"--verify-duty", &Options::verifyDuty, 1, 100},
            {"--verify-cpu", &Options::verifyCpu, 1, 3600},
            {"--verify-memory", &Options::verifyMemory, 64, 1 << 20},
            {"--run-queue", &Options::runQueue, 1, 1'000'000},
            {"--runs-per-sender", &Options::runsPerSender, 1, 1'000'000},
            {"--run-quota", &Options::runQuota, 1, 1 << 20},
            {"--body-memory", &Options::bodyMemory, 4, 1 << 20},
        };
        const Bounded* number = nullptr;
        for (const Bounded& b : kNumbers)
            if (b.name == name) number = &b;
        if (!number && name != "--listen" && name != "--db" && name != "--secret-file" &&
            name != "--trusted-proxy" && name != "--verifier" && name != "--game-dir" &&
            name != "--verify-user" && name != "--checkers" && name != "--web-dir") {
            parsed.error = "unknown option " + std::string(name);
            return parsed;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                parsed.error = std::string(name) + " needs a value";
                return parsed;
            }
            value = args[++i];
        }
        bool good = true;
        if (number) {
            const std::optional<int> n = Number(*value, number->low, number->high);
            good = n.has_value();
            o.*(number->field) = n.value_or(0);
        } else if (name == "--listen") {
            good = SplitListen(*value, o);
        } else if (name == "--db") {
            good = !value->empty();
            o.db = *value;
        } else if (name == "--trusted-proxy") {
            unsigned char bytes[16];
            const std::string text(*value);
            good =
                inet_pton(AF_INET, text.c_str(), bytes) == 1 || inet_pton(AF_INET6, text.c_str(), bytes) == 1;
            o.trustedProxy = text;
        } else if (name == "--verifier" || name == "--game-dir" || name == "--verify-user" ||
                   name == "--checkers" || name == "--web-dir") {
            good = !value->empty();
            (name == "--verifier"   ? o.verifier
             : name == "--game-dir" ? o.gameDir
             : name == "--checkers" ? o.checkers
             : name == "--web-dir"  ? o.webDir
                                    : o.verifyUser) = *value;
        } else {
            good = !value->empty();
            o.secretFile = std::string(*value);
        }
        if (!good) {
            parsed.error = "bad value for " + std::string(name) + ": " + std::string(*value);
            return parsed;
        }
    }
    return parsed;
}

}  // namespace gw::scores
