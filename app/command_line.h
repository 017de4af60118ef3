// The two questions a player can ask on the command line; the game itself
// takes no options.
#pragma once

#include <optional>
#include <ostream>
#include <span>

#include "platform/file_locations.h"

namespace gw {

// Nothing: play. Otherwise the exit status, after --help or --version has
// been answered on `out`, or an unknown argument reported on `err`.
std::optional<int> AnswerCommandLine(std::span<const char* const> arguments, const FileLocations& where,
                                     std::ostream& out, std::ostream& err);

}  // namespace gw
