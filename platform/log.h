// The one way a program of ours tells the user something went wrong when
// there is no screen to say it on: a line on standard error after the
// program's name, or to the sink a test put in its place. It is a target of
// its own (gw_log) that the server and the asset generator link alone, so it
// needs nothing but the standard library.
#pragma once

#include <functional>
#include <string_view>

namespace gw {

inline constexpr const char* kGameProgram = "gravewake";

// printf-style; "program: text", ending with exactly one newline, written in
// one piece so that threads do not mix their lines. Longer than 1000
// characters, the text is cut.
[[gnu::format(printf, 2, 3)]] void LogLineAs(const char* program, const char* format, ...);

// A line of the game's.
[[gnu::format(printf, 1, 2)]] void LogLine(const char* format, ...);

// Takes every later line whole ("program: text\n") instead of standard error;
// an empty sink gives the lines back to standard error. Returns the sink it
// replaces. Lines are handed over one at a time, never from two threads at
// once; a sink must not write a line itself.
using LogSink = std::function<void(std::string_view line)>;
LogSink SetLogSink(LogSink sink);

}  // namespace gw
