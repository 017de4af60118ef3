// The game names its files the way it was written on Windows: "data\Hero.dat",
// "sound/kol.wav". Both separators map to the game folder; nothing may leave it.
// The player's own files live apart from it, in folders of their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace gw {

// Where the player's files go: settings.dat in one folder, records.dat and
// boss.dat in another (both the same folder in a portable or test run).
struct UserFolders {
    std::filesystem::path settings;
    std::filesystem::path records;
};

class GamePaths {
public:
    // The player's files in the game's own data/ folder, as the game kept
    // them on Windows: for tests and the headless runner.
    explicit GamePaths(std::filesystem::path root)
        : root_(std::move(root)), user_{root_ / "data", root_ / "data"} {}
    GamePaths(std::filesystem::path root, UserFolders user)
        : root_(std::move(root)), user_(std::move(user)) {}

    const std::filesystem::path& Root() const { return root_; }
    const UserFolders& User() const { return user_; }

    // The file for a game name, or nothing for an absolute name, a drive
    // letter, an empty name or one with a ".." part.
    std::optional<std::filesystem::path> Resolve(std::string_view gameName) const;

private:
    std::filesystem::path root_;
    UserFolders user_;
};

}  // namespace gw
