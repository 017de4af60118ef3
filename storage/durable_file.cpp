#include "storage/durable_file.h"

#include <cerrno>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace gw {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

#ifdef _WIN32
int OpenForWrite(const std::filesystem::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int WriteSome(int fd, const std::uint8_t* data, std::size_t n) {
    return ::_write(fd, data, static_cast<unsigned>(n));
}
int FlushToDisk(int fd) { return ::_commit(fd); }
int CloseFile(int fd) { return ::_close(fd); }
void FlushDirectory(const std::filesystem::path&) {}  // the rename is durable by itself there
#else
int OpenForWrite(const std::filesystem::path& p) {
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
ssize_t WriteSome(int fd, const std::uint8_t* data, std::size_t n) { return ::write(fd, data, n); }
int FlushToDisk(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }

// Makes the rename itself survive a power cut; a failure here loses nothing
// that was there before, so it is not reported.
void FlushDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

// Whole write, flush and close; the first failure wins.
std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    std::error_code error;
    while (done < bytes.size()) {
        const auto n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? LastError() : std::make_error_code(std::errc::io_error);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!error && FlushToDisk(fd) != 0) error = LastError();
    if (CloseFile(fd) != 0 && !error) error = LastError();
    return error;
}

}  // namespace

ReadResult ReadRecordPrefix(const std::filesystem::path& file, std::span<std::uint8_t> record) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {ec ? ReadOutcome::Damaged : ReadOutcome::Missing, 0};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {ReadOutcome::Damaged, 0};
    in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    return {got == record.size() ? ReadOutcome::Complete : ReadOutcome::Damaged, got};
}

std::error_code ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";

    const int fd = OpenForWrite(temporary);
    if (fd < 0) return LastError();  // nothing created: whatever sits there is not ours

    std::error_code error = WriteAll(fd, bytes);
    if (!error) std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error;
    }
    FlushDirectory(file.parent_path());
    return {};
}

std::filesystem::path SetAside(const std::filesystem::path& file, std::error_code& error) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        // symlink_status, so that even a dangling link counts as taken
        const auto taken = std::filesystem::symlink_status(aside, error);
        if (taken.type() != std::filesystem::file_type::not_found) {
            if (!std::filesystem::status_known(taken)) return {};
            continue;
        }
        error.clear();
        std::filesystem::rename(file, aside, error);
        return error ? std::filesystem::path{} : aside;
    }
}

}  // namespace gw
