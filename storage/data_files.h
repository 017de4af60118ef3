// The three data files and every operation that reads or writes them. The
// tables in memory are the truth once loaded: a file that cannot be written is
// reported and the game goes on without it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "storage/saved_state.h"
#include "storage/stored_data.h"

namespace gw {

class FileOps;

struct DataFolders {
    std::filesystem::path settings;  // settings.dat
    std::filesystem::path records;   // records.dat and boss.dat
    // Where earlier runs kept the files (the game's own data/ folder). On a
    // first start, with neither file in its folder, they are copied from here;
    // the originals stay. Empty: nothing to copy.
    std::filesystem::path earlier;
};

class DataFiles {
public:
    // Problems are reported through LogLine, one line each.
    DataFiles(const DataFolders& folders, StoredData& data);
    // All three files in one folder.
    DataFiles(const std::filesystem::path& dataDir, StoredData& data)
        : DataFiles(DataFolders{dataDir, dataDir, {}}, data) {}

    StoredData& Data() { return data_; }
    const StoredData& Data() const { return data_; }

    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    const std::filesystem::path& RecordsPath() const { return recordsPath_; }

    // Tests: every later write goes through `ops` instead of the real calls.
    void UseFileOps(FileOps& ops) { ops_ = &ops; }

    // A check of a run: what it writes is never read again, so nothing is
    // written, and every write counts as done. The files are still read.
    void WriteNothing() { writeNothing_ = true; }

    // Start-up: difficulty type 1, the folders made (and filled from the
    // earlier place on a first start), the settings and records read (or
    // created with their defaults), the saved-state file read and deleted.
    // Returns the saved state when there was a whole one, for the caller to
    // apply. A folder that cannot be made or written at start-up is reported
    // once and left alone for the rest of the run.
    std::optional<TSavedState> LoadDataFiles();

    // The file half of SaveSettings.
    bool WriteSettings(const TSettings& settings);
    bool WriteRecords();

    // For the table of the current difficulty type.
    std::optional<int> FindRecordPlace(std::int32_t score) const;
    // Enters the result at RecordPlace and makes `country` the live one; the
    // caller writes the records when the screens have changed.
    void InsertRecord(std::string_view name, std::string_view country, std::int32_t score);
    // Clears table 1..3 and writes the records.
    bool ResetRecordTable(int table);

private:
    void PrepareFolders();
    void CopyEarlierFiles();
    void LoadSettings();
    void LoadRecords();
    std::optional<TSavedState> TakeSavedState();
    bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    bool Usable(const std::filesystem::path& folder) const;
    void GiveUp(const std::filesystem::path& folder, std::string_view what, std::error_code error);
    // Keeps a damaged file aside; false (and reported) when it could not be moved.
    bool SetAsideDamaged(const std::filesystem::path& file, std::size_t got, std::size_t wanted,
                         std::string_view consequence);

    std::filesystem::path settingsPath_;
    std::filesystem::path recordsPath_;
    std::filesystem::path savedStatePath_;
    std::filesystem::path earlier_;
    FileOps* ops_ = nullptr;                      // the real calls
    std::vector<std::filesystem::path> givenUp_;  // folders reported at start-up, written no more
    bool starting_ = false;
    bool writeNothing_ = false;
    StoredData& data_;
};

}  // namespace gw
