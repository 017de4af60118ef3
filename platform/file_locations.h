// Where a run finds its read-only game data and keeps the player's files:
// the executable's folder in a build, ../share/gravewake in an install, the
// XDG folders for settings and records; environment variables override.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/game_paths.h"

namespace gw {

// An environment variable's value, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

struct FileLocations {
    std::filesystem::path gameData;  // holds data/, sound/ and play.url
    UserFolders user;
};

// The install's data folder as seen from the executable's folder.
std::filesystem::path InstalledDataFromBin();

// Pure: reads only the environment given and whether data/ folders exist.
// accountHome stands in for an unset or empty HOME.
FileLocations ResolveFileLocations(const std::filesystem::path& executable,
                                   const EnvironmentLookup& environment,
                                   const std::filesystem::path& accountHome);

// The real process: /proc/self/exe, getenv and the password database.
std::filesystem::path ExecutablePath();
std::optional<std::string> ProcessEnvironment(const char* name);
std::filesystem::path AccountHome();

}  // namespace gw
