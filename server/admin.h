// The operator's commands, on the same --db as the server, while it runs:
//   gravewake-scores list [--db WHERE] [--type 0|1|2] [--limit N]
//   gravewake-scores remove [--db WHERE] ID...
//   gravewake-scores remove-source [--db WHERE] HASH
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace gw::scores {

// Nothing when the first argument names no command; otherwise the command
// ran, and this is its exit status (0 done, 1 the database failed, 2 usage).
std::optional<int> RunAdminCommand(const std::vector<std::string_view>& args);

}  // namespace gw::scores
