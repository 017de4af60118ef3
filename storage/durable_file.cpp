/*
 * Reads fixed-size records and replaces files by writing a temporary one and renaming it over the
 * target. The order in ReplaceFile carries the guarantee: bytes are written and synced before the
 * rename, and the folder is synced after it. SetAside moves a damaged file to a free name.
 */
#include "storage/durable_file.h"

#include <cerrno>
#include <fstream>
#include <string>

#include "storage/file_ops.h"

namespace gw {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Whole write, flush and close; the first failure wins. A short write is
// followed by another for the rest, as the kernel expects.
std::error_code WriteAll(FileOps& ops, int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    std::error_code error;
    while (done < bytes.size()) {
        const std::ptrdiff_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A count of 0 is made an error, as repeating it might never end. After a short write of
        // 300 out of 480 bytes, the next call asks for 180 from offset 300.
        if (n <= 0) {
            error = n < 0 ? LastError() : std::make_error_code(std::errc::io_error);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!error && ops.Sync(fd) != 0) error = LastError();
    // Close runs even after a failure, so the descriptor is not leaked, and an earlier error is
    // kept over its own.
    if (ops.Close(fd) != 0 && !error) error = LastError();
    return error;
}

}  // namespace

ReadResult ReadRecordPrefix(const std::filesystem::path& file, std::span<std::uint8_t> record) {
    std::error_code ec;
    // A file whose existence cannot be checked is Damaged, not Missing, so callers do not take it
    // for a first start.
    if (!std::filesystem::exists(file, ec)) return {ec ? ReadOutcome::Damaged : ReadOutcome::Missing, 0};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {ReadOutcome::Damaged, 0};
    in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    return {got == record.size() ? ReadOutcome::Complete : ReadOutcome::Damaged, got};
}

std::error_code ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    FileOps real;
    return ReplaceFile(file, bytes, real);
}

std::error_code ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                            FileOps& ops) {
    // Beside the target, so that the rename stays within one folder.
    std::filesystem::path temporary = file;
    temporary += ".tmp";

    const int fd = ops.Open(temporary);
    if (fd < 0) return LastError();  // nothing created: whatever sits there is not ours

    std::error_code error = WriteAll(ops, fd, bytes);
    if (!error) error = ops.Rename(temporary, file);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error;
    }
    ops.SyncFolder(file.parent_path());
    return {};
}

std::filesystem::path SetAside(const std::filesystem::path& file, std::error_code& error) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        // symlink_status, so that even a dangling link counts as taken
        const auto taken = std::filesystem::symlink_status(aside, error);
        if (taken.type() != std::filesystem::file_type::not_found) {
            // The state of the name is unknown: stop and leave the error set for the caller.
            if (!std::filesystem::status_known(taken)) return {};
            continue;
        }
        // Looking up a free name may itself leave a not-found error behind.
        error.clear();
        std::filesystem::rename(file, aside, error);
        return error ? std::filesystem::path{} : aside;
    }
}

}  // namespace gw
