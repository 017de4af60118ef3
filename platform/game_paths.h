// The game names its files the way it was written on Windows: "data\Hero.dat",
// "sound/kol.wav". Both separators map to the game folder; nothing may leave it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace gw {

class GamePaths {
public:
    explicit GamePaths(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }

    // The file for a game name, or nothing for an absolute name, a drive
    // letter, an empty name or one with a ".." part.
    std::optional<std::filesystem::path> Resolve(std::string_view gameName) const;

private:
    std::filesystem::path root_;
};

}  // namespace gw
