/*
 * Turns a script's text into events keyed by frame, giving up at the first malformed line with its
 * number in `error`. Key commands have their argument checked and rewritten as a decimal scan
 * code; other commands keep their words unchecked for whoever runs them.
 */
#include "tools/headless/input_script.h"

#include <charconv>
#include <sstream>

#include "platform/key_names.h"

namespace gw {

namespace {

bool IsKeyCommand(const std::string& command) {
    return command == "down" || command == "up" || command == "press";
}

// The scan code a script's word stands for: a number, or a key's name.
std::optional<int> ParseKey(const std::string& word) {
    int code = 0;
    const char* end = word.data() + word.size();
    // The whole word must be digits: "57" is a code, while "5x" goes on to the name lookup.
    if (auto [stop, error] = std::from_chars(word.data(), end, code); error == std::errc() && stop == end)
        return code;
    if (const KeyboardKey key = KeyFromName(word); key != kKeyNone) return key;
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        long frame = 0;
        ScriptEvent e;
        if (!(words >> frame)) {
            // Blank and comment-only lines are skipped; \r covers Windows line ends.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": expected a frame number";
            return std::nullopt;
        }
        // Both a lone "5" and "0 click" end here.
        if (!(words >> e.command) || frame < 1) {
            error = "line " + std::to_string(number) + ": expected a command after a frame >= 1";
            return std::nullopt;
        }
        for (std::string w; words >> w;) e.args.push_back(w);
        if (IsKeyCommand(e.command)) {
            const std::optional<int> key = e.args.size() == 1 ? ParseKey(e.args[0]) : std::nullopt;
            if (!key) {
                error = "line " + std::to_string(number) + ": \"" + e.command +
                        "\" wants one key, a scan code or a name";
                return std::nullopt;
            }
            e.args[0] = std::to_string(*key);
        }
        // Events of one frame stay in script order, since a multimap inserts equal keys after
        // those present.
        script.events.emplace(frame, std::move(e));
    }
    return script;
}

}  // namespace gw
