// Where a run finds its data and keeps the player's files, from the
// environment and the executable's place through to the files written at
// start-up: one table.
#include "platform/file_locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "storage/data_files.h"
#include "tests/support/log_capture.h"

namespace gw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

enum class Layout { Build, Install };

struct LocationCase {
    std::string name;
    // Chooses where the test puts the executable: with Build it lies in the game folder itself,
    // with Install it is in usr/bin while the data is in usr/share/gravewake.
    Layout layout = Layout::Build;
    // "~/x" is x in the test's own folder; other values are used as they are.
    std::map<std::string, std::string> environment;
    bool earlierFiles = false;     // settings and records in the game's data/ folder
    bool settingsAlready = false;  // the player's settings file exists already
    // Expected, in the same notation.
    std::string gameData, settings, records;
    // Newlines expected in the log after loading. The test body also reads this value to tell a
    // writable user folder from an unwritable one, so a new case must respect both uses.
    int logLines = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages in place of a raw dump of the struct.
void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

// Must load as settings whose country reads "Wales", which is how the test knows the copied file
// was also parsed. The player's bytes below differ from these, so a wrongly overwritten file shows
// up.
const Bytes kEarlierSettings = {0, 1, 0, 5, 'W', 'a', 'l', 'e', 's', 0, 0, 0, 0, 0, 0x57, 0, 1, 0};
const Bytes kPlayerSettings = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x58, 0, 0, 0};

// The pattern i * 7 wraps at 256 (index 37 gives 259, stored as 3) and repeats only after 256
// bytes, so a truncated or shifted copy does not compare equal.
Bytes EarlierRecords() {
    Bytes b(480);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
    return b;
}

// Turns the fixed-size arrays into the vector type that Read returns, so the two can be compared
// directly.
template <std::size_t N>
Bytes AsBytes(const std::array<std::uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}

// A file that cannot be opened reads as an empty vector, not as an error, so a missing file fails
// the comparison with non-empty expected bytes.
Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first, because an output stream does not make them. An existing file
// is replaced whole.
void Write(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FileLocationsTest : public ::testing::TestWithParam<LocationCase> {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random draws give each test its own root, so tests running side by side do not share
        // files.
        root_ = fs::temp_directory_path() / ("gw-locations-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "account");
    }
    void TearDown() override {
        std::error_code ec;
        // The test takes write permission from the data folder, and without it an ordinary user
        // cannot delete the folder's entries. Permissions are therefore given back before the
        // removal, each directory's before the iterator descends into it. Errors go to ec so that
        // clean-up does not throw.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::recursive_directory_iterator(root_, ec))
            if (e.is_directory(ec))
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    // With root /tmp/r, "~/cfg" becomes /tmp/r/cfg, while "/sys", "cfg" and the empty string come
    // back unchanged. That is what lets a case pass a relative or empty variable to the resolver.
    std::string At(const std::string& value) const {
        return value.rfind("~/", 0) == 0 ? (root_ / value.substr(2)).lexically_normal().string() : value;
    }
    fs::path root_;
};

TEST_P(FileLocationsTest, FindsDataAndKeepsThePlayersFiles) {
    const LocationCase& c = GetParam();
    const fs::path gameFolder =
        c.layout == Layout::Build ? root_ / "build" / "game" : root_ / "usr" / "share" / "gravewake";
    const fs::path executable = c.layout == Layout::Build ? root_ / "build" / "game" / "gravewake"
                                                          : root_ / "usr" / "bin" / "gravewake";
    fs::create_directories(gameFolder / "data");
    Write(executable, {0x7f, 'E', 'L', 'F'});
    if (c.earlierFiles) {
        Write(gameFolder / "data" / "settings.dat", kEarlierSettings);
        Write(gameFolder / "data" / "records.dat", EarlierRecords());
    }
    // An installed game's folder is read-only (root writes it all the same,
    // so the checks below do not rest on this).
    fs::permissions(gameFolder / "data", fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);

    std::map<std::string, std::string> environment{{"HOME", "~/home"}};
    // Assignment rather than insertion, so a case can replace the default HOME, as HomeEmpty does
    // with an empty value.
    for (const auto& [k, v] : c.environment) environment[k] = v;
    // An unset variable yields nullopt and an empty one yields an empty string. The XdgUnset and
    // XdgEmpty cases expect the same folders from both.
    const EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
        auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return At(it->second);
    };
    // The last argument is the home folder used when HOME gives none: HomeEmpty expects its
    // folders under account.
    const FileLocations where = ResolveFileLocations(executable, lookup, root_ / "account");
    // The data folder is normalised before comparing, so a leftover ".." in it is accepted. The
    // two user folders must match exactly.
    EXPECT_EQ(where.gameData.lexically_normal().string(), At(c.gameData));
    EXPECT_EQ(where.user.settings.string(), At(c.settings));
    EXPECT_EQ(where.user.records.string(), At(c.records));

    // Has to come after resolving, which supplies the folder, and before loading, which looks for
    // the file. Only settings are written, so the player still has no records.
    if (c.settingsAlready) Write(where.user.settings / "settings.dat", kPlayerSettings);
    StoredData data;
    // Started before DataFiles is built, so lines logged by its construction count too.
    test::LogCapture log;
    DataFiles files(DataFolders{where.user.settings, where.user.records, where.gameData / "data"}, data);
    files.LoadDataFiles();
    const std::string lines = log.Text();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.logLines) << lines;

    // Log lines without earlier files occur only where the user folder cannot be written.
    // FirstStartCopiesFromTheGameFolder has 2 lines but earlier files, so it counts as writable;
    // UserFolderReadOnly has 1 line and none, so it does not.
    const bool writable = c.logLines == 0 || c.earlierFiles;
    if (c.earlierFiles && !c.settingsAlready) {
        EXPECT_EQ(Read(files.SettingsPath()), kEarlierSettings);
        EXPECT_EQ(Read(files.RecordsPath()), EarlierRecords());
        EXPECT_EQ(data.Settings.Country.Text(), "Wales");
    } else if (c.settingsAlready) {
        EXPECT_EQ(Read(files.SettingsPath()), kPlayerSettings) << "not a first start: nothing copied over it";
        // Earlier records exist in the game folder here, yet defaults are expected: a settings
        // file on its own is enough to stop the copying of both files.
        EXPECT_EQ(Read(files.RecordsPath()), AsBytes(ToBytes(DefaultRecords())));
    } else if (writable) {
        EXPECT_EQ(Read(files.SettingsPath()), AsBytes(ToBytes(TSettings{})));
        EXPECT_EQ(Read(files.RecordsPath()), AsBytes(ToBytes(DefaultRecords())));
    } else {
        EXPECT_FALSE(fs::exists(files.SettingsPath()));
        EXPECT_EQ(data.Settings, TSettings{}) << "the game goes on with its defaults";
        EXPECT_EQ(data.Records, DefaultRecords());
    }
    if (c.earlierFiles) {
        EXPECT_EQ(Read(gameFolder / "data" / "settings.dat"), kEarlierSettings) << "copied, never moved";
        EXPECT_EQ(Read(gameFolder / "data" / "records.dat"), EarlierRecords());
    }
    // Because root can write into the read-only folder, the permissions alone prove nothing.
    // Counting the entries shows that loading added no file.
    std::vector<std::string> gameFiles;
    for (const auto& e : fs::directory_iterator(gameFolder / "data"))
        gameFiles.push_back(e.path().filename());
    EXPECT_EQ(gameFiles.size(), c.earlierFiles ? 2u : 0u) << "nothing is written beside the program";
}

// Values follow the field order of LocationCase. In UserFolderCannotBeMade, build/game/gravewake
// is the executable, a regular file, so no folder x can be created beneath it, whatever the user's
// rights.
const LocationCase kCases[] = {
    {"XdgUnset",
     Layout::Build,
     {},
     false,
     false,
     "~/build/game",
     "~/home/.config/gravewake",
     "~/home/.local/share/gravewake",
     0},
    {"XdgEmpty",
     Layout::Build,
     {{"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
     false,
     false,
     "~/build/game",
     "~/home/.config/gravewake",
     "~/home/.local/share/gravewake",
     0},
    {"XdgSet",
     Layout::Build,
     {{"XDG_CONFIG_HOME", "~/cfg"}, {"XDG_DATA_HOME", "~/share"}},
     false,
     false,
     "~/build/game",
     "~/cfg/gravewake",
     "~/share/gravewake",
     0},
    {"XdgRelativeIsIgnored",
     Layout::Build,
     {{"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "share"}},
     false,
     false,
     "~/build/game",
     "~/home/.config/gravewake",
     "~/home/.local/share/gravewake",
     0},
    {"HomeEmpty",
     Layout::Build,
     {{"HOME", ""}},
     false,
     false,
     "~/build/game",
     "~/account/.config/gravewake",
     "~/account/.local/share/gravewake",
     0},
    {"UserDirOverridesXdg",
     Layout::Build,
     {{"GRAVEWAKE_USER_DIR", "~/portable"}, {"XDG_CONFIG_HOME", "~/cfg"}},
     false,
     false,
     "~/build/game",
     "~/portable",
     "~/portable",
     0},
    {"DataDirOverride",
     Layout::Install,
     {{"GRAVEWAKE_DATA_DIR", "~/elsewhere"}},
     false,
     false,
     "~/elsewhere",
     "~/home/.config/gravewake",
     "~/home/.local/share/gravewake",
     0},
    {"Installed",
     Layout::Install,
     {},
     false,
     false,
     "~/usr/share/gravewake",
     "~/home/.config/gravewake",
     "~/home/.local/share/gravewake",
     0},
    {"FirstStartCopiesFromTheGameFolder",
     Layout::Install,
     {},
     true,
     false,
     "~/usr/share/gravewake",
     "~/home/.config/gravewake",
     "~/home/.local/share/gravewake",
     2},
    {"LaterStartCopiesNothing",
     Layout::Build,
     {},
     true,
     true,
     "~/build/game",
     "~/home/.config/gravewake",
     "~/home/.local/share/gravewake",
     0},
    {"UserFolderCannotBeMade",
     Layout::Build,
     {{"GRAVEWAKE_USER_DIR", "~/build/game/gravewake/x"}},
     false,
     false,
     "~/build/game",
     "~/build/game/gravewake/x",
     "~/build/game/gravewake/x",
     1},
    // sysfs takes no new files, not even from root.
    {"UserFolderReadOnly",
     Layout::Build,
     {{"GRAVEWAKE_USER_DIR", "/sys"}},
     false,
     false,
     "~/build/game",
     "/sys",
     "/sys",
     1},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, FileLocationsTest, ::testing::ValuesIn(kCases),
                         [](const auto& tc) { return tc.param.name; });

}  // namespace
}  // namespace gw
