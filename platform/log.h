// The one way a program of ours tells the user something went wrong when
// there is no screen to say it on: a line on standard error after the
// program's name. The server and the asset generator build this file in, so
// it needs nothing but the C library.
#pragma once

namespace gw {

inline constexpr const char* kGameProgram = "gravewake";

// printf-style; "program: text", ending with exactly one newline, written in
// one piece so that threads do not mix their lines. Longer than 1000
// characters, the text is cut.
[[gnu::format(printf, 2, 3)]] void LogLineAs(const char* program, const char* format, ...);

// A line of the game's.
[[gnu::format(printf, 1, 2)]] void LogLine(const char* format, ...);

}  // namespace gw
