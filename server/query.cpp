/*
 * Splits a query string at each & and at the first = of each piece into a sorted map, and checks
 * such a map's names against a list.
 */
#include "server/query.h"

#include <algorithm>

namespace gw::scores {

std::optional<Query> ParseQuery(std::string_view text) {
    Query query;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view piece = text.substr(0, amp);
        // "a&" ends the loop here with an empty text, while "a&&b" leaves an empty name and gives
        // nothing.
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        const std::size_t eq = piece.find('=');
        const std::string_view name = piece.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
        if (name.empty() || !query.emplace(name, value).second) return std::nullopt;
    }
    return query;
}

bool OnlyNames(const Query& query, std::initializer_list<std::string_view> allowed) {
    return std::all_of(query.begin(), query.end(), [&](const auto& entry) {
        return std::find(allowed.begin(), allowed.end(), entry.first) != allowed.end();
    });
}

}  // namespace gw::scores
