/*
 * Builds a path below the root from a game name, one part at a time and by text alone, so the
 * result need not exist on disk.
 */
#include "platform/game_paths.h"

#include <string>

namespace gw {

std::optional<std::filesystem::path> GamePaths::Resolve(std::string_view gameName) const {
    if (gameName.empty()) return std::nullopt;
    std::string name(gameName);
    for (char& c : name)
        if (c == '\\') c = '/';
    // Checked after the backslashes are turned, so "\x" is refused like "/x".
    if (name.front() == '/' || name.find(':') != std::string::npos) return std::nullopt;
    std::filesystem::path result = root_;
    std::size_t start = 0;
    // The last part sets start to size + 1, which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") result /= std::string(part);
        start = end + 1;
    }
    // Names such as "." or "./" add no part and would give the folder itself.
    if (result == root_) return std::nullopt;
    return result;
}

}  // namespace gw
