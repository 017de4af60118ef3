/*
 * Loads settings, records and a saved state at start-up, and writes settings and records back
 * whole. LoadDataFiles comes first: it makes the folders, copies files from the earlier place,
 * then fills the shared StoredData from disk or with defaults. Every write goes through Write,
 * which skips folders already given up. While starting_ is set, a failed write gives up its
 * folder; later failures are only logged, and the data in memory stays in force.
 */
#include "storage/data_files.h"

#include <algorithm>
#include <fstream>

#include "platform/log.h"
#include "storage/durable_file.h"

namespace gw {

namespace {

// Far more than any of the files holds; a link to a device still ends.
constexpr std::size_t kLargestCopy = 65536;

// Folders made here are the player's own: nobody else reads them.
void CreateFolder(const std::filesystem::path& folder, std::error_code& error) {
    // Climbs to the nearest folder that exists, then creates the missing ones from the outside in.
    // With /a present and /a/b/c wanted, missing holds /a/b/c and /a/b, and is walked backwards.
    // Folders that already existed keep their permissions.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
        if (std::filesystem::exists(p, error) || error) break;
        missing.push_back(p);
        // The root is its own parent, so without this stop a missing root would loop forever.
        if (p == p.parent_path()) break;
    }
    if (error) return;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::filesystem::create_directory(*it, error);
        if (error) return;
        std::filesystem::permissions(*it, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        if (error) return;
    }
    // The path may already exist as a plain file, which the steps above let through.
    if (!std::filesystem::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
}

bool Exists(const std::filesystem::path& file) {
    // symlink_status looks at the link itself, so a dangling link counts as an existing file.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

// The whole file, or nothing when it cannot be read or is far too big.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte over the limit: a count of 65537 shows that the file is too big without reading the
    // rest.
    std::vector<std::uint8_t> bytes(kLargestCopy + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the fail and end-of-file bits, which is normal here;
    // bad() alone marks a read error.
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLargestCopy) return std::nullopt;
    return bytes;
}

}  // namespace

DataFiles::DataFiles(const DataFolders& folders, StoredData& data)
    : settingsPath_(folders.settings / "settings.dat"),
      recordsPath_(folders.records / "records.dat"),
      savedStatePath_(folders.records / "boss.dat"),
      earlier_(folders.earlier),
      data_(data) {}

std::optional<TSavedState> DataFiles::LoadDataFiles() {
    data_.DifficultyType = 1;
    starting_ = true;
    PrepareFolders();
    LoadSettings();
    LoadRecords();
    starting_ = false;
    return TakeSavedState();
}

void DataFiles::PrepareFolders() {
    for (const std::filesystem::path& folder : {settingsPath_.parent_path(), recordsPath_.parent_path()}) {
        // When both files share a folder, the loop meets it twice; giving it up in the first pass
        // keeps the second from reporting it again.
        if (!Usable(folder)) continue;
        std::error_code error;
        CreateFolder(folder, error);
        if (error) GiveUp(folder, "cannot create", error);
    }
    CopyEarlierFiles();
}

// Copied, never moved: an installed game's folder is read-only, and another
// copy of the game may still use it.
void DataFiles::CopyEarlierFiles() {
    // One file already in place rules out a first start, so old records are not put beside newer
    // settings.
    if (earlier_.empty() || Exists(settingsPath_) || Exists(recordsPath_)) return;
    for (const std::filesystem::path* target : {&settingsPath_, &recordsPath_}) {
        const std::filesystem::path source = earlier_ / target->filename();
        if (source.lexically_normal() == target->lexically_normal() || !Exists(source) ||
            !Usable(target->parent_path()))
            continue;
        const auto bytes = ReadWhole(source);
        if (!bytes) {
            LogLine("cannot read %s; it is not copied", source.c_str());
            continue;
        }
        if (Write(*target, *bytes)) LogLine("first start: copied %s to %s", source.c_str(), target->c_str());
    }
}

void DataFiles::LoadSettings() {
    SettingsBytes bytes{};
    const ReadResult read = ReadRecordPrefix(settingsPath_, bytes);
    if (read.Outcome == ReadOutcome::Complete) {
        data_.Settings = SettingsFromBytes(bytes);
        return;
    }
    data_.Settings = TSettings{};
    // The defaults are written only once the damaged file has been renamed; otherwise the write
    // would replace it. A missing file goes straight to the write.
    if (read.Outcome == ReadOutcome::Damaged &&
        !SetAsideDamaged(settingsPath_, read.BytesRead, bytes.size(), "defaults used"))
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
    // A part of the tables is not used: 300 of 480 bytes count as damaged, and all three tables
    // take their defaults.
    if (read.Outcome == ReadOutcome::Damaged &&
        !SetAsideDamaged(recordsPath_, read.BytesRead, bytes.size(), "defaults used"))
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
    // Deleted before it is handed over, so that the next start does not resume it again. A failed
    // deletion is logged and the state is still returned.
    std::error_code error;
    std::filesystem::remove(savedStatePath_, error);
    if (error) LogLine("cannot delete %s: %s", savedStatePath_.c_str(), error.message().c_str());
    return SavedStateFromBytes(bytes);
}

// Takes the settings as an argument because SaveSettings writes the edited copy before making it
// live.
bool DataFiles::WriteSettings(const TSettings& settings) {
    return Write(settingsPath_, ToBytes(settings));
}

bool DataFiles::WriteRecords() {
    return Write(recordsPath_, ToBytes(data_.Records));
}

bool DataFiles::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // Tested before the folder, so such a run reports success even for a folder that was given up.
    if (writeNothing_) return true;
    if (!Usable(file.parent_path())) return false;
    const std::error_code error = ops_ ? ReplaceFile(file, bytes, *ops_) : ReplaceFile(file, bytes);
    if (!error) return true;
    if (starting_) {
        GiveUp(file.parent_path(), "cannot write in", error);
        return false;
    }
    LogLine("cannot write %s (%s); the old file is kept and the game goes on with the data in memory",
            file.c_str(), error.message().c_str());
    return false;
}

// Compares paths as they are spelled, so callers must pass the parent_path of a stored file path,
// the same form GiveUp records.
bool DataFiles::Usable(const std::filesystem::path& folder) const {
    return std::find(givenUp_.begin(), givenUp_.end(), folder) == givenUp_.end();
}

void DataFiles::GiveUp(const std::filesystem::path& folder, std::string_view what, std::error_code error) {
    givenUp_.push_back(folder);
    LogLine("%.*s %s (%s); the game goes on with its defaults and saves nothing there",
            static_cast<int>(what.size()), what.data(), folder.c_str(), error.message().c_str());
}

bool DataFiles::SetAsideDamaged(const std::filesystem::path& file, std::size_t got, std::size_t wanted,
                                std::string_view consequence) {
    std::error_code error;
    const std::filesystem::path aside = SetAside(file, error);
    if (error) {
        LogLine("%s is damaged (%zu of %zu bytes) and cannot be set aside (%s); %.*s", file.c_str(), got,
                wanted, error.message().c_str(), static_cast<int>(consequence.size()), consequence.data());
        return false;
    }
    LogLine("%s is damaged (%zu of %zu bytes); kept as %s, %.*s", file.c_str(), got, wanted,
            aside.filename().c_str(), static_cast<int>(consequence.size()), consequence.data());
    return true;
}

std::optional<int> DataFiles::FindRecordPlace(std::int32_t score) const {
    // Types 1..3 select index 0..2. An empty result means either a type outside that range or a
    // score that beats no entry.
    const int type = data_.DifficultyType;
    if (type < 1 || type > kRecordTables) return std::nullopt;
    return PlaceInTable(data_.Records[type - 1], score);
}

void DataFiles::InsertRecord(std::string_view name, std::string_view country, std::int32_t score) {
    // RecordPlace must be set beforehand, since EnterIntoTable ignores 0. The country is taken
    // over even when the type selects no table.
    const int type = data_.DifficultyType;
    if (type >= 1 && type <= kRecordTables)
        EnterIntoTable(data_.Records[type - 1], data_.RecordPlace, name, score);
    data_.Settings.Country.Assign(country);
}

bool DataFiles::ResetRecordTable(int table) {
    // The old file is not deleted first: the rename replaces it, and a failed
    // write then still leaves all three tables on disk.
    if (table < 1 || table > kRecordTables) return false;
    ClearTable(data_.Records[table - 1]);
    // The table in memory stays cleared even when this write fails.
    return WriteRecords();
}

}  // namespace gw
