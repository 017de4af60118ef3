// The last GL_RENDERER the probe read, kept on disk so a start can choose
// its renderer at once instead of waiting for the probe. The key holds what
// changes with the OpenGL stack (the display, the drivers' variables, the
// loader's library cache); a stale answer only costs speed, since either
// renderer draws, and each start's probe refreshes it for the next.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gw {

using EnvironmentValue = std::function<const char*(const char*)>;

// GRAVEWAKE_USER_DIR when set, else $XDG_CACHE_HOME/gravewake, else
// $HOME/.cache/gravewake; empty when none of them is usable.
std::filesystem::path GlAnswerCacheFile(const EnvironmentValue& environment);

// libraryCache: the dynamic loader's cache file, whose size and time change
// whenever libraries are installed.
std::string GlStackKey(const EnvironmentValue& environment,
                       const std::filesystem::path& libraryCache = "/etc/ld.so.cache");

std::optional<std::string> ReadGlAnswer(const std::filesystem::path& file, const std::string& key);
// Replaces the file whole, so a reader never sees half of it.
bool WriteGlAnswer(const std::filesystem::path& file, const std::string& key, const std::string& answer);

}  // namespace gw
