// The three data files in the game's data folder and every operation that
// reads or writes them. The tables in memory are the truth once loaded: a file
// that cannot be written is reported and the game goes on without it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string_view>

#include "storage/saved_state.h"
#include "storage/stored_data.h"

namespace gw {

class DataFiles {
public:
    // Problems are reported on `log`, one line each.
    DataFiles(std::filesystem::path dataDir, StoredData& data, std::ostream& log = std::cerr);

    StoredData& Data() { return data_; }
    const StoredData& Data() const { return data_; }

    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    const std::filesystem::path& RecordsPath() const { return recordsPath_; }
    const std::filesystem::path& SavedStatePath() const { return savedStatePath_; }

    // Start-up: difficulty type 1, the settings and records read (or created
    // with their defaults), the saved-state file read and deleted. Returns the
    // saved state when there was a whole one, for the caller to apply.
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
    void LoadSettings();
    void LoadRecords();
    std::optional<TSavedState> TakeSavedState();
    bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // Keeps a damaged file aside; false (and reported) when it could not be moved.
    bool SetAsideDamaged(const std::filesystem::path& file, std::size_t got, std::size_t wanted,
                         std::string_view consequence);

    std::filesystem::path settingsPath_;
    std::filesystem::path recordsPath_;
    std::filesystem::path savedStatePath_;
    StoredData& data_;
    std::ostream& log_;
};

}  // namespace gw
