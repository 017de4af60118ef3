#include "storage/data_files.h"

#include "storage/durable_file.h"

namespace gw {

DataFiles::DataFiles(std::filesystem::path dataDir, StoredData& data, std::ostream& log)
    : settingsPath_(dataDir / "settings.dat"),
      recordsPath_(dataDir / "records.dat"),
      savedStatePath_(dataDir / "boss.dat"),
      data_(data),
      log_(log) {}

std::optional<TSavedState> DataFiles::LoadDataFiles() {
    data_.DifficultyType = 1;
    LoadSettings();
    LoadRecords();
    return TakeSavedState();
}

void DataFiles::LoadSettings() {
    SettingsBytes bytes{};
    const ReadResult read = ReadRecordPrefix(settingsPath_, bytes);
    if (read.Outcome == ReadOutcome::Complete) {
        data_.Settings = SettingsFromBytes(bytes);
        return;
    }
    data_.Settings = TSettings{};
    if (read.Outcome == ReadOutcome::Damaged && !SetAsideDamaged(settingsPath_, read.BytesRead, bytes.size(), "defaults used"))
        return;
    WriteSettings(data_.Settings);
}

void DataFiles::LoadRecords() {
    RecordsBytes bytes{};
    const ReadResult read = ReadRecordPrefix(recordsPath_, bytes);
    if (read.Outcome == ReadOutcome::Complete) {
        data_.Records = RecordsFromBytes(bytes);
        return;
    }
    data_.Records = DefaultRecords();
    if (read.Outcome == ReadOutcome::Damaged && !SetAsideDamaged(recordsPath_, read.BytesRead, bytes.size(), "defaults used"))
        return;
    WriteRecords();
}

std::optional<TSavedState> DataFiles::TakeSavedState() {
    SavedStateBytes bytes{};
    const ReadResult read = ReadRecordPrefix(savedStatePath_, bytes);
    switch (read.Outcome) {
        case ReadOutcome::Missing:
            return std::nullopt;
        case ReadOutcome::Damaged:
            SetAsideDamaged(savedStatePath_, read.BytesRead, bytes.size(), "nothing resumed");
            return std::nullopt;
        case ReadOutcome::Complete:
            break;
    }
    std::error_code error;
    std::filesystem::remove(savedStatePath_, error);
    if (error) log_ << "gravewake: cannot delete " << savedStatePath_.string() << ": " << error.message() << '\n';
    return SavedStateFromBytes(bytes);
}

bool DataFiles::WriteSettings(const TSettings& settings) { return Write(settingsPath_, ToBytes(settings)); }

bool DataFiles::WriteRecords() { return Write(recordsPath_, ToBytes(data_.Records)); }

bool DataFiles::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const std::error_code error = ReplaceFile(file, bytes);
    if (!error) return true;
    log_ << "gravewake: cannot write " << file.string() << " (" << error.message()
         << "); the old file is kept and the game goes on with the data in memory\n";
    return false;
}

bool DataFiles::SetAsideDamaged(const std::filesystem::path& file, std::size_t got, std::size_t wanted,
                                std::string_view consequence) {
    std::error_code error;
    const std::filesystem::path aside = SetAside(file, error);
    if (error) {
        log_ << "gravewake: " << file.string() << " is damaged (" << got << " of " << wanted
             << " bytes) and cannot be set aside (" << error.message() << "); " << consequence << '\n';
        return false;
    }
    log_ << "gravewake: " << file.string() << " is damaged (" << got << " of " << wanted << " bytes); kept as "
         << aside.filename().string() << ", " << consequence << '\n';
    return true;
}

std::optional<int> DataFiles::FindRecordPlace(std::int32_t score) const {
    const int type = data_.DifficultyType;
    if (type < 1 || type > kRecordTables) return std::nullopt;
    return PlaceInTable(data_.Records[type - 1], score);
}

void DataFiles::InsertRecord(std::string_view name, std::string_view country, std::int32_t score) {
    const int type = data_.DifficultyType;
    if (type >= 1 && type <= kRecordTables) EnterIntoTable(data_.Records[type - 1], data_.RecordPlace, name, score);
    data_.Settings.Country.Assign(country);
}

bool DataFiles::ResetRecordTable(int table) {
    // The old file is not deleted first: the rename replaces it, and a failed
    // write then still leaves all three tables on disk.
    if (table < 1 || table > kRecordTables) return false;
    ClearTable(data_.Records[table - 1]);
    return WriteRecords();
}

}  // namespace gw
