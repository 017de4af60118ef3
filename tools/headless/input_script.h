// The headless runner's input script: one event per line,
//   <frame> down <scan code>      a key goes down
//   <frame> up <scan code>        a key goes up
//   <frame> press <scan code>     down in this frame, up in the next
//   <frame> move <x01> <y01>      the mouse moves (0..1 across the game)
//   <frame> click                 a left click
//   <frame> <directive> <args...> a game directive (for example "start 1 3")
// Frames count run phases from 1; '#' starts a comment.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct ScriptEvent {
    std::string command;
    std::vector<std::string> args;
};

struct InputScript {
    std::multimap<long, ScriptEvent> events;
};

// Nothing, and a message in `error`, for a malformed script.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error);

}  // namespace gw
