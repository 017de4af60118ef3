// The game's one way to tell the user something went wrong when there is no
// screen to say it on: a line on standard error after the program's name.
#pragma once

namespace gw {

// printf-style; the line ends with a newline whether the text has one or not.
[[gnu::format(printf, 1, 2)]] void LogLine(const char* format, ...);

}  // namespace gw
