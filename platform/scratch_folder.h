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
    ScratchFolder() {
        std::error_code ec;
        std::string name = (std::filesystem::temp_directory_path(ec) / "gravewake-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace gw
