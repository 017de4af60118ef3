// The few operations a data file is replaced with. The game uses them as they
// are; a test derives from them to fail, or stop, at one chosen step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace gw {

class FileOps {
public:
    virtual ~FileOps() = default;

    // These answer as their POSIX namesakes do: -1 (or a short count) and errno.
    virtual int Open(const std::filesystem::path& file);  // for writing, created or emptied
    virtual std::ptrdiff_t Write(int fd, const std::uint8_t* data, std::size_t size);
    virtual int Sync(int fd);  // the bytes on the disk
    virtual int Close(int fd);

    // Replaces `to` in one step.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes a rename in the folder survive a power cut; it loses nothing that
    // was there before when it fails, so it answers nothing.
    virtual void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace gw
