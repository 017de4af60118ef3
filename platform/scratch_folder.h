// A folder of our own under the temporary directory, removed with all it
// holds when this goes: where a replayed game keeps files nobody reads.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace gw {

class ScratchFolder {
public:
    ScratchFolder() : ScratchFolder(nullptr) {}
    // `given`, when it names a folder, is used as it is and left to whoever
    // made it: a checking child gets its own from the server and may make
    // no folder of its own.
    explicit ScratchFolder(const char* given) {
        std::error_code ec;
        if (given && *given && std::filesystem::is_directory(given, ec)) {
            path_ = given;
            return;
        }
        std::string name = (std::filesystem::temp_directory_path(ec) / "gravewake-XXXXXX").string();
        if (::mkdtemp(name.data())) {
            path_ = name;
            owned_ = true;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (owned_) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

}  // namespace gw
