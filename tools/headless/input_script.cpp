#include "tools/headless/input_script.h"

#include <sstream>

namespace gw {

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
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": expected a frame number";
            return std::nullopt;
        }
        if (!(words >> e.command) || frame < 1) {
            error = "line " + std::to_string(number) + ": expected a command after a frame >= 1";
            return std::nullopt;
        }
        for (std::string w; words >> w;) e.args.push_back(w);
        script.events.emplace(frame, std::move(e));
    }
    return script;
}

}  // namespace gw
