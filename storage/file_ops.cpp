/*
 * Maps each step of replacing a file onto the C runtime on Windows and onto POSIX calls elsewhere,
 * with the rename shared by both.
 */
#include "storage/file_ops.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace gw {

#ifdef _WIN32
int FileOps::Open(const std::filesystem::path& file) {
    // Without _O_BINARY the runtime would write each 0x0A byte as 0x0D 0x0A and change the
    // record's length.
    return ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
std::ptrdiff_t FileOps::Write(int fd, const std::uint8_t* data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(size));
}
int FileOps::Sync(int fd) {
    return ::_commit(fd);
}
int FileOps::Close(int fd) {
    return ::_close(fd);
}
void FileOps::SyncFolder(const std::filesystem::path&) {}  // the rename is durable by itself there
#else
int FileOps::Open(const std::filesystem::path& file) {
    // O_TRUNC empties a temporary left by an interrupted run.
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
std::ptrdiff_t FileOps::Write(int fd, const std::uint8_t* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileOps::Sync(int fd) {
    return ::fsync(fd);
}
int FileOps::Close(int fd) {
    return ::close(fd);
}
void FileOps::SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

std::error_code FileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

}  // namespace gw
