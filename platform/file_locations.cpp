/*
 * Answers where the game data lies and where the player's files go, by trying places in a fixed
 * order. ResolveFileLocations gets the executable path, the environment lookup and a fallback home
 * as arguments, so a test can feed it made-up ones; ExecutablePath, ProcessEnvironment and
 * AccountHome supply those of the running process. An override variable wins over the usual places
 * in both searches. Folders are named here, not created.
 */
#include "platform/file_locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#ifndef GW_DATA_FROM_BIN
// Joined with operator/, so a build that defines an absolute path here replaces the executable's
// folder altogether.
#define GW_DATA_FROM_BIN "../share/gravewake"
#endif

namespace gw {

namespace {

constexpr const char* kFolderName = "gravewake";

// Set and not empty; a base folder must also be absolute.
std::optional<std::filesystem::path> Usable(const EnvironmentLookup& environment, const char* name,
                                            bool mustBeAbsolute) {
    std::optional<std::string> value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path p(*value);
    // A relative base counts as unset, as the XDG specification asks for its variables, so the
    // caller's fallback applies.
    if (mustBeAbsolute && !p.is_absolute()) return std::nullopt;
    return p;
}

bool HoldsGameData(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error_code this returns false instead of throwing: a folder that cannot be examined
    // counts as one without data.
    return std::filesystem::is_directory(folder / "data", ec);
}

std::filesystem::path GameDataFolder(const std::filesystem::path& executable,
                                     const EnvironmentLookup& environment) {
    // Not checked for data/, so a mistyped override shows up as missing data rather than as
    // another copy being used.
    if (auto chosen = Usable(environment, "GRAVEWAKE_DATA_DIR", false))
        return std::filesystem::absolute(*chosen);
    const std::filesystem::path beside = executable.parent_path();
    if (HoldsGameData(beside)) return beside;
    // From /usr/bin the default gives /usr/share/gravewake; the ".." is removed as text, without
    // asking the disk.
    const std::filesystem::path installed = (beside / InstalledDataFromBin()).lexically_normal();
    if (HoldsGameData(installed)) return installed;
    // Neither holds the data: name the install, where a player would look.
    return installed;
}

std::filesystem::path XdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const char* fallback, const std::filesystem::path& home) {
    // With XDG_CONFIG_HOME=/cfg the settings go to /cfg/gravewake; unset, with home /home/u, to
    // /home/u/.config/gravewake.
    if (auto base = Usable(environment, variable, true)) return *base / kFolderName;
    return home / fallback / kFolderName;
}

}  // namespace

std::filesystem::path InstalledDataFromBin() {
    return GW_DATA_FROM_BIN;
}

FileLocations ResolveFileLocations(const std::filesystem::path& executable,
                                   const EnvironmentLookup& environment,
                                   const std::filesystem::path& accountHome) {
    FileLocations where;
    where.gameData = GameDataFolder(executable, environment);
    if (auto one = Usable(environment, "GRAVEWAKE_USER_DIR", false)) {
        // Made absolute now, so a later change of working folder does not move the player's files.
        const std::filesystem::path folder = std::filesystem::absolute(*one);
        where.user = {folder, folder};
        return where;
    }
    const std::filesystem::path home = Usable(environment, "HOME", true).value_or(accountHome);
    where.user.settings = XdgFolder(environment, "XDG_CONFIG_HOME", ".config", home);
    where.user.records = XdgFolder(environment, "XDG_DATA_HOME", ".local/share", home);
    return where;
}

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link, a name in the working folder stands in, so its parent_path() is
    // still a folder to search.
    return ec ? std::filesystem::current_path(ec) / "gravewake" : exe;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path AccountHome() {
    // getpwuid returns static storage that a later call may overwrite; the return copies the
    // string into a path at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0])
        return entry->pw_dir;
    // No home at all: the files go below the working folder rather than "/".
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

}  // namespace gw
