/*
 * Stores one line of text on disk together with the key it was found under, and gives it back only
 * while that key still matches. GlAnswerCacheFile picks the place and GlStackKey describes the
 * current graphics setup; the caller passes both to ReadGlAnswer and WriteGlAnswer. The file is
 * two lines, key then answer, each ended by a newline. Failures are reported as an empty path, no
 * answer or false, so the caller can go on without a cache.
 */
#include "engine/sdl/gl_answer_cache.h"

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace gw {

namespace {

constexpr const char* kFileName = "gl-renderer";

// An empty variable counts as unset.
const char* Usable(const EnvironmentValue& environment, const char* name) {
    const char* v = environment(name);
    return v && *v ? v : nullptr;
}

}  // namespace

std::filesystem::path GlAnswerCacheFile(const EnvironmentValue& environment) {
    if (const char* one = Usable(environment, "GRAVEWAKE_USER_DIR"))
        return std::filesystem::path(one) / kFileName;
    // A relative path is passed over and HOME is tried next, so the cache never depends on the
    // working directory.
    if (const char* cache = Usable(environment, "XDG_CACHE_HOME"); cache && cache[0] == '/')
        return std::filesystem::path(cache) / "gravewake" / kFileName;
    if (const char* home = Usable(environment, "HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".cache" / "gravewake" / kFileName;
    return {};
}

// Joins the variables in a fixed order, as in "DISPLAY=:0;WAYLAND_DISPLAY=;". Unset and empty give
// the same text. Changing the list or its order makes stored answers stop matching.
std::string GlStackKey(const EnvironmentValue& environment, const std::filesystem::path& libraryCache) {
    // What picks the display, the GL vendor or Mesa's driver.
    constexpr std::array kVariables{"DISPLAY",
                                    "WAYLAND_DISPLAY",
                                    "SDL_VIDEODRIVER",
                                    "SDL_VIDEO_X11_FORCE_EGL",
                                    "LIBGL_ALWAYS_SOFTWARE",
                                    "GALLIUM_DRIVER",
                                    "MESA_LOADER_DRIVER_OVERRIDE",
                                    "__GLX_VENDOR_LIBRARY_NAME",
                                    "__EGL_VENDOR_LIBRARY_FILENAMES",
                                    "LD_LIBRARY_PATH"};
    std::string key;
    for (const char* name : kVariables) {
        const char* v = environment(name);
        key += name;
        key += '=';
        key += v ? v : "";
        key += ';';
    }
    struct stat s {};
    // Without the library cache the key simply has no "ld=" part.
    if (stat(libraryCache.c_str(), &s) == 0)
        key += "ld=" + std::to_string(s.st_size) + '.' + std::to_string(s.st_mtim.tv_sec) + '.' +
               std::to_string(s.st_mtim.tv_nsec);
    return key;
}

std::optional<std::string> ReadGlAnswer(const std::filesystem::path& file, const std::string& key) {
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string storedKey, answer;
    if (!std::getline(in, storedKey) || storedKey != key) return std::nullopt;
    // The answer line must be whole: a file cut short is no answer.
    if (!std::getline(in, answer) || in.eof()) return std::nullopt;
    return answer;
}

bool WriteGlAnswer(const std::filesystem::path& file, const std::string& key, const std::string& answer) {
    // A newline inside either text would shift the two lines that ReadGlAnswer expects.
    if (file.empty() || key.find('\n') != std::string::npos || answer.find('\n') != std::string::npos)
        return false;
    std::error_code ec;
    // An error here is not checked, because the file below then fails to open and flush reports
    // it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
    // Written beside the target, so the rename stays within one directory.
    part += ".part";
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << key << '\n' << answer << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    std::filesystem::remove(part, ec);
    return false;
}

}  // namespace gw
