// The headless runner's input script: one event per line,
//   <frame> down <key>            a key goes down
//   <frame> up <key>              a key goes up
//   <frame> press <key>           down in this frame, up in the next
//   <frame> move <x01> <y01>      the mouse moves (0..1 across the game)
//   <frame> click                 a left click
//   <frame> message <name> [n]    the desktop sends the window a message:
//                                 activateapp 0 (the focus is lost), hotkey 200
//                                 (the Keep Key's), fullscreenkey, padremoved...
//   <frame> <directive> <args...> a game directive (for example "start 1 3")
// A key is a scan code (57) or a key's name in any case (Space, Enter, Right,
// F12, see platform/key_names.h); a number is always a scan code, so the digit
// keys go by theirs. Frames count run phases from 1; '#' starts a comment.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct ScriptEvent {
    std::string command;
    std::vector<std::string> args;  // a key event's one argument is its scan code, a name made a number
};

struct InputScript {
    std::multimap<long, ScriptEvent> events;
};

// Nothing, and a message in `error`, for a malformed script.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error);

}  // namespace gw
