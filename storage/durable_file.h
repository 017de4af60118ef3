// Reading and replacing the small fixed-size data files without ever leaving
// a half-written one behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace gw {

class FileOps;

enum class ReadOutcome { Missing, Damaged, Complete };

struct ReadResult {
    ReadOutcome Outcome = ReadOutcome::Missing;
    std::size_t BytesRead = 0;  // how much of the record was there
};

// Fills `record` from the first bytes of the file; bytes after the record are
// ignored. A file that exists but cannot give the whole record is Damaged.
ReadResult ReadRecordPrefix(const std::filesystem::path& file, std::span<std::uint8_t> record);

// Writes the bytes to "<file>.tmp" beside it, flushes them to the disk and
// renames the temporary over the file. On failure the old file is untouched
// and the temporary is gone (unless it was never ours to create).
std::error_code ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// The same through the given operations (tests: to fail or stop at one step).
std::error_code ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                            FileOps& ops);

// Renames the file to "<file>.damaged-N" with the first N that is free, so an
// earlier damaged file is never overwritten. Returns the new name.
std::filesystem::path SetAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace gw
