// The saves the game makes during play, as rows for the fault tables, and a
// data folder with a history: both files differ from their defaults, in all
// three record tables, so that "old" and "new" can never be mistaken.
#pragma once

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "storage/data_files.h"
#include "storage/file_ops.h"
#include "storage/save_settings.h"
#include "temp_data_dir.h"
#include "tests/support/log_capture.h"

namespace gw::test {

// For setting a folder up: real files, no waiting for the disk. What a power
// cut leaves is not what these tests look at, and fsync is most of their time.
struct UnsyncedFileOps : FileOps {
    int Sync(int) override { return 0; }
    void SyncFolder(const std::filesystem::path&) override {}
};

struct NoEffects : SaveSettingsEffects {
    void StopMenuMusic() override {}
    void PlayMenuMusic() override {}
    bool DisplayModeChanged() override { return false; }
    void ReturnToMainMenu() override {}
    void MinimiseWindow() override {}
    void RequestRestart() override {}
};

struct SavePath {
    std::string label;
    std::string file;         // the one file it writes
    bool (*run)(DataFiles&);  // what the player did, then the save; whether it was written
};

inline void PrintTo(const SavePath& s, std::ostream* os) {
    *os << s.label;
}

inline bool SaveOptions(DataFiles& files) {
    StoredData& data = files.Data();
    data.EditSettings = data.Settings;
    data.EditSettings.SoundOn = 0;
    data.EditSettings.Country.Assign("Elbonia");
    data.EditSettings.KeepKeyCode = 59;
    NoEffects effects;
    return SaveSettings(files, effects);
}

inline bool EnterARecord(DataFiles& files) {
    StoredData& data = files.Data();
    data.DifficultyType = 2;
    data.RecordPlace = files.FindRecordPlace(2500).value_or(0);
    files.InsertRecord("Hero", "Narnia", 2500);
    return files.WriteRecords();
}

inline bool ClearTableThree(DataFiles& files) {
    return files.ResetRecordTable(3);
}

inline const SavePath kSavePaths[] = {
    {"Options", "settings.dat", SaveOptions},
    {"NewRecord", "records.dat", EnterARecord},
    {"ClearTable", "records.dat", ClearTableThree},
};

// Both files, byte for byte.
struct Disk {
    Bytes settings;
    Bytes records;
    friend bool operator==(const Disk&, const Disk&) = default;
};

inline void PrintTo(const Disk& d, std::ostream* os) {
    *os << "settings.dat of " << d.settings.size() << " bytes, records.dat of " << d.records.size()
        << " bytes";
}

// The folder's entries, sorted: nothing stray is left beside the files.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline Disk ReadDisk(const std::filesystem::path& folder) {
    return {ReadBytes(folder / "settings.dat"), ReadBytes(folder / "records.dat")};
}

// What a start-up in the folder reads into memory, as file bytes.
inline Disk ReadAtStart(const std::filesystem::path& folder) {
    StoredData data;
    DataFiles(folder, data).LoadDataFiles();
    const auto settings = ToBytes(data.Settings);
    const auto records = ToBytes(data.Records);
    return {Bytes(settings.begin(), settings.end()), Bytes(records.begin(), records.end())};
}

// Earlier runs: a result in each table and changed options, saved for real.
inline void PlayEarlierRuns(const std::filesystem::path& folder) {
    StoredData data;
    LogCapture quiet;
    DataFiles files(folder, data);
    UnsyncedFileOps ops;
    files.UseFileOps(ops);
    files.LoadDataFiles();
    const char* names[] = {"Ann", "Bob", "Cy"};
    for (int type = 1; type <= kRecordTables; ++type) {
        data.DifficultyType = static_cast<std::uint8_t>(type);
        data.RecordPlace = files.FindRecordPlace(1000 * type + 5).value_or(0);
        files.InsertRecord(names[type - 1], "Atlantis", 1000 * type + 5);
    }
    files.WriteRecords();
    files.WriteSettings(data.Settings);
}

// The files as the save leaves them when nothing goes wrong.
inline Disk AfterCleanSave(const std::filesystem::path& folder, const SavePath& save) {
    PlayEarlierRuns(folder);
    StoredData data;
    LogCapture quiet;
    DataFiles files(folder, data);
    UnsyncedFileOps ops;
    files.UseFileOps(ops);
    files.LoadDataFiles();
    save.run(files);
    return ReadDisk(folder);
}

}  // namespace gw::test
