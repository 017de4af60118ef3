// The query string of a request, taken as it came: no percent-decoding,
// since nothing the game sends needs it.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gw::scores {

using Query = std::map<std::string, std::string, std::less<>>;

// "a&b=c" gives {a: "", b: "c"}. Nothing for an empty name or a name given
// twice, which no honest client sends.
std::optional<Query> ParseQuery(std::string_view text);

// Whether every name of `query` is one of `allowed`.
bool OnlyNames(const Query& query, std::initializer_list<std::string_view> allowed);

}  // namespace gw::scores
