#include "server/options.h"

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
           "  --nonce-ttl SECONDS  how long a handed-out value stays good (default 300)\n"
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
        if (name != "--listen" && name != "--db" && name != "--secret-file" && name != "--rate-limit" &&
            name != "--nonce-ttl") {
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
        if (name == "--listen") {
            good = SplitListen(*value, o);
        } else if (name == "--db") {
            good = !value->empty();
            o.db = *value;
        } else if (name == "--secret-file") {
            good = !value->empty();
            o.secretFile = std::string(*value);
        } else if (name == "--rate-limit") {
            const std::optional<int> n = Number(*value, 1, 1'000'000);
            good = n.has_value();
            o.rateLimit = n.value_or(0);
        } else {
            const std::optional<int> n = Number(*value, 1, 30 * 24 * 3600);
            good = n.has_value();
            o.nonceTtl = n.value_or(0);
        }
        if (!good) {
            parsed.error = "bad value for " + std::string(name) + ": " + std::string(*value);
            return parsed;
        }
    }
    return parsed;
}

}  // namespace gw::scores
