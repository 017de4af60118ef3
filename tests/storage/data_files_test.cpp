/*
 * Exercises the start-up load and later writes of settings, records and saved state against real
 * files in a temporary folder. Loading fills a StoredData: a whole file is taken byte for byte, a
 * long one by its first bytes, and short settings or records are set aside under a numbered name
 * and replaced by defaults. Tests of a write load first, then change that memory or call the
 * write, and compare disk, memory and log. Writes pass through a .tmp file beside the target, so
 * blocking that path makes a save fail.
 */
#include "storage/data_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "temp_data_dir.h"
#include "tests/support/log_capture.h"

namespace gw {
namespace {

using test::Bytes;
using test::LineCount;

// 18 bytes: three flags, the country as a length byte and ten characters, then the key code at
// offset 14 and its three modifier bytes.
const Bytes kNewSettings = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x58, 0, 0, 0};

// Built by hand from the file layout, not from the code under test.
Bytes NewRecordsFile() {
    // One entry is 1 length byte, 10 name bytes, 1 padding byte and 4 score bytes, low byte first;
    // 30 entries of 16 bytes make 480.
    Bytes b;
    for (int t = 1; t <= 3; ++t) {
        for (int place = 1; place <= 10; ++place) {
            const std::string name = "Anonymous" + std::to_string(t);
            b.push_back(10);
            b.insert(b.end(), name.begin(), name.end());
            b.push_back(0);
            const std::uint32_t score = std::uint32_t(3300 - 300 * place);
            for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(score >> (8 * i)));
        }
    }
    return b;
}

// Neighbouring bytes differ, so a shifted or cut read shows up; values wrap after 255.
Bytes Counting(std::size_t n, std::uint8_t start) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t(start + i);
    return b;
}

template <std::size_t N>
Bytes AsBytes(const std::array<std::uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}

Bytes Prefix(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n));
}

// Each Files() call makes a new DataFiles over the same folder and memory, so calling it twice
// acts like a second start of the game. Tests that go on to write hold one object in a local.
class DataFilesTest : public test::TempDataDir {
protected:
    StoredData data;
    test::LogCapture log;
    DataFiles Files() { return DataFiles(dir, data); }
};

TEST_F(DataFilesTest, FirstStartInAnEmptyFolderWritesTheDefaultFiles) {
    // Starts away from 1, so the 1 expected below has to be set by the load.
    data.DifficultyType = 3;
    const auto saved = Files().LoadDataFiles();
    EXPECT_FALSE(saved.has_value());
    EXPECT_EQ(data.DifficultyType, 1);
    EXPECT_EQ(Get("settings.dat"), kNewSettings);
    EXPECT_EQ(Get("records.dat"), NewRecordsFile());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"records.dat", "settings.dat"}));
    EXPECT_EQ(data.Settings, TSettings{});
    EXPECT_EQ(data.Records, DefaultRecords());
    EXPECT_EQ(log.Text(), "");
}

TEST_F(DataFilesTest, WholeFilesAreReadAsTheyAreAndNotRewritten) {
    // Odd values must survive: Windowed is 2, and the bytes after the three letters of GER are
    // leftovers that Text() does not show but the conversion back to bytes has to keep.
    const Bytes settings = {2, 0, 1, 3, 'G', 'E', 'R', 'x', 'y', 0, 0, 0, 0, 9, 59, 1, 0, 1};
    // The length bytes here run 5, 21, 37 and so on, most of them past the ten characters a name
    // holds, yet the load must not correct them.
    const Bytes records = Counting(480, 5);
    Put("settings.dat", settings);
    Put("records.dat", records);
    Files().LoadDataFiles();
    EXPECT_EQ(data.Settings.Windowed, 2);
    EXPECT_EQ(data.Settings.Country.Text(), "GER");
    EXPECT_EQ(data.Settings.KeepKeyCode, 59);
    EXPECT_EQ(AsBytes(ToBytes(data.Settings)), settings);
    EXPECT_EQ(AsBytes(ToBytes(data.Records)), records);
    EXPECT_EQ(Get("settings.dat"), settings);
    EXPECT_EQ(Get("records.dat"), records);
}

struct LongFileCase {
    std::string name;
    std::size_t record;
};

void PrintTo(const LongFileCase& c, std::ostream* os) {
    *os << c.name;
}

class LongFile : public DataFilesTest, public ::testing::WithParamInterface<LongFileCase> {};

TEST_P(LongFile, FirstBytesAreReadAndTheNextWriteIsExact) {
    const auto& c = GetParam();
    // 55 bytes for the settings and 517 for the records; the 37 surplus bytes must vanish at the
    // first write.
    const Bytes longer = Counting(c.record + 37, 1);
    Put(c.name, longer);
    DataFiles files = Files();
    files.LoadDataFiles();
    EXPECT_EQ(Get(c.name).size(), c.record + 37) << "reading alone rewrites nothing";

    const bool written = c.name == "settings.dat" ? files.WriteSettings(data.Settings) : files.WriteRecords();
    EXPECT_TRUE(written);
    EXPECT_EQ(Get(c.name), Prefix(longer, c.record));
    EXPECT_EQ(log.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(BothFiles, LongFile,
                         ::testing::Values(LongFileCase{"settings.dat", 18},
                                           LongFileCase{"records.dat", 480}),
                         [](const auto& test_info) {
                             return test_info.param.name.substr(0, test_info.param.name.find('.'));
                         });

struct ShortFileCase {
    std::string name;
    std::size_t size;
    Bytes defaults;
};

void PrintTo(const ShortFileCase& c, std::ostream* os) {
    *os << c.name << " of " << c.size << " bytes";
}

class ShortFile : public DataFilesTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFile, IsSetAsideUnderAFreshNameAndDefaultsWritten) {
    const auto& c = GetParam();
    // Different start values let the checks tell the two damaged files apart; at size 0 they are
    // equal.
    const Bytes first = Counting(c.size, 0x40);
    const Bytes second = Counting(c.size, 0x80);

    Put(c.name, first);
    Files().LoadDataFiles();
    EXPECT_EQ(Get(c.name), c.defaults);
    EXPECT_EQ(Get(c.name + ".damaged-1"), first);
    EXPECT_EQ(LineCount(log.Text()), 1);
    EXPECT_NE(log.Text().find(c.name), std::string::npos);

    // Puts a second short file over the fresh defaults. The name ending in -1 is taken by now, so
    // this one has to move on to -2.
    Put(c.name, second);
    Files().LoadDataFiles();
    EXPECT_EQ(Get(c.name), c.defaults);
    EXPECT_EQ(Get(c.name + ".damaged-1"), first) << "an earlier damaged file is never overwritten";
    EXPECT_EQ(Get(c.name + ".damaged-2"), second);
    EXPECT_EQ(LineCount(log.Text()), 2);
}

// 17 and 479 are one byte short of a whole file, the closest sizes that must still be refused.
INSTANTIATE_TEST_SUITE_P(BothFiles, ShortFile,
                         ::testing::Values(ShortFileCase{"settings.dat", 0, kNewSettings},
                                           ShortFileCase{"settings.dat", 17, kNewSettings},
                                           ShortFileCase{"records.dat", 1, NewRecordsFile()},
                                           ShortFileCase{"records.dat", 479, NewRecordsFile()}),
                         [](const auto& test_info) {
                             return test_info.param.name.substr(0, test_info.param.name.find('.')) +
                                    std::to_string(test_info.param.size);
                         });

TEST_F(DataFilesTest, ShortSettingsUseDefaultsInMemory) {
    // These zeros would clear the first three flags if the load used a partial file; their
    // defaults are 1.
    Put("settings.dat", {0, 0, 0});
    Files().LoadDataFiles();
    EXPECT_EQ(data.Settings, TSettings{});
}

struct SavedStateCase {
    std::string label;
    Bytes contents;
    bool applied;
};

void PrintTo(const SavedStateCase& c, std::ostream* os) {
    *os << c.label;
}

class SavedStateFile : public DataFilesTest, public ::testing::WithParamInterface<SavedStateCase> {};

// boss.dat is used up by one start: eight bytes or more yield a state, fewer are set aside, and in
// both cases the name is free afterwards.
TEST_P(SavedStateFile, IsGoneAfterStartUpWhateverItHeld) {
    const auto& c = GetParam();
    Put("boss.dat", c.contents);
    const auto saved = Files().LoadDataFiles();
    EXPECT_FALSE(std::filesystem::exists(File("boss.dat")));
    ASSERT_EQ(saved.has_value(), c.applied);
    if (c.applied) {
        // The values are handed over as they are, so the Garbage case expects 0xFE and 0xFD.
        EXPECT_EQ(saved->SavedGameState, c.contents[1]);
        EXPECT_EQ(saved->SavedMenuMode, c.contents[2]);
        EXPECT_EQ(log.Text(), "");
    } else {
        EXPECT_EQ(Get("boss.dat.damaged-1"), c.contents);
        EXPECT_EQ(LineCount(log.Text()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, SavedStateFile,
                         ::testing::Values(SavedStateCase{"Playing", {0, 3, 0, 0, 0, 0, 0, 0}, true},
                                           SavedStateCase{"Garbage", {0xFF, 0xFE, 0xFD, 1, 2, 3, 4, 5}, true},
                                           SavedStateCase{"Longer", {7, 13, 1, 0, 0, 0, 0, 0, 9, 9, 9}, true},
                                           SavedStateCase{"Empty", {}, false},
                                           SavedStateCase{"Seven", {0, 3, 0, 0, 0, 0, 0}, false}),
                         [](const auto& test_info) { return test_info.param.label; });

TEST_F(DataFilesTest, InsertRecordFillsTheCurrentTableAndTheLiveCountryOnly) {
    DataFiles files = Files();
    files.LoadDataFiles();
    data.DifficultyType = 2;
    // Difficulty 2 selects Records[1]; 2500 loses to 3000 and 2700 but beats 2400, hence place 3.
    const auto place = files.FindRecordPlace(2500);
    ASSERT_EQ(place, 3);
    // InsertRecord takes no place argument, so RecordPlace has to be set before the call.
    data.RecordPlace = *place;
    files.InsertRecord("Hero", "Narnia", 2500);

    EXPECT_EQ(data.Records[1][2].Name.Text(), "Hero");
    EXPECT_EQ(data.Records[1][2].Score, 2500);
    EXPECT_EQ(data.Records[1][3].Score, 2400);
    EXPECT_EQ(data.Records[0], DefaultRecords()[0]);
    EXPECT_EQ(data.Records[2], DefaultRecords()[2]);
    EXPECT_EQ(data.Settings.Country.Text(), "Narnia");
    EXPECT_EQ(data.EditSettings.Country.Text(), "");
    EXPECT_EQ(Get("settings.dat"), kNewSettings) << "the settings file is not written here";
    EXPECT_EQ(Get("records.dat"), NewRecordsFile()) << "the caller writes the records";

    ASSERT_TRUE(files.WriteRecords());
    const Bytes written = Get("records.dat");
    // Table 2 begins at byte 160 and its third entry 32 bytes further on. First comes the length
    // of Hero, and 12 bytes later the low byte of the score, 196.
    EXPECT_EQ(written[160 + 32], 4);
    EXPECT_EQ(written[160 + 32 + 12], 2500 & 0xFF);
}

TEST_F(DataFilesTest, FindRecordPlaceUsesTheCurrentDifficultyTable) {
    DataFiles files = Files();
    files.LoadDataFiles();
    // Raises the last score of table 3 alone: 500 beats the 300 at the end of table 1, but nothing
    // in table 3, where 600 and 1000 close the list.
    data.Records[2][9].Score = 1000;
    data.DifficultyType = 1;
    EXPECT_EQ(files.FindRecordPlace(500), 10);
    data.DifficultyType = 3;
    EXPECT_EQ(files.FindRecordPlace(500), std::nullopt);
}

TEST_F(DataFilesTest, ClearingTableTwoTouchesOnlyTableTwo) {
    DataFiles files = Files();
    files.LoadDataFiles();
    const Bytes before = Get("records.dat");
    ASSERT_TRUE(files.ResetRecordTable(2));
    const Bytes after = Get("records.dat");
    ASSERT_EQ(after.size(), 480u);
    for (std::size_t i = 0; i < 480; ++i) {
        // Table 2 covers bytes 160 to 319. Within a 16-byte entry, byte 0 is the length, 1 to 10
        // the name, 11 the padding and 12 to 15 the score. The digit 2 of the old name stays at
        // byte 10, though the new length of 9 hides it.
        const bool inTable2 = i >= 160 && i < 320;
        const std::size_t inEntry = i % 16;
        if (!inTable2) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        } else if (inEntry == 0) {
            EXPECT_EQ(after[i], 9) << "byte " << i;
        } else if (inEntry >= 1 && inEntry <= 9) {
            EXPECT_EQ(after[i], std::uint8_t("Anonymous"[inEntry - 1])) << "byte " << i;
        } else {
            EXPECT_EQ(after[i], before[i]) << "byte " << i << ": tenth name byte, padding and score stay";
        }
    }
}

TEST_F(DataFilesTest, ClearingAnUnknownTableChangesNothing) {
    DataFiles files = Files();
    files.LoadDataFiles();
    for (int table : {0, 4}) EXPECT_FALSE(files.ResetRecordTable(table));
    EXPECT_EQ(data.Records, DefaultRecords());
}

TEST_F(DataFilesTest, SuccessfulWritesLeaveNoTemporaryBehind) {
    DataFiles files = Files();
    files.LoadDataFiles();
    ASSERT_TRUE(files.WriteRecords());
    ASSERT_TRUE(files.WriteSettings(data.Settings));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"records.dat", "settings.dat"}));
}

// Running as root, permissions do not stop a write; these make it fail for real.
TEST_F(DataFilesTest, TemporaryPathTakenByAFolderKeepsTheOldFile) {
    DataFiles files = Files();
    files.LoadDataFiles();
    const Bytes before = Get("records.dat");
    // A folder cannot be opened for writing as a file, so the save cannot get its temporary. It is
    // made after the load, which has to write the defaults first.
    std::filesystem::create_directory(File("records.dat.tmp"));

    EXPECT_FALSE(files.ResetRecordTable(1));
    EXPECT_EQ(Get("records.dat"), before) << "the old file is neither deleted nor touched";
    EXPECT_TRUE(std::filesystem::is_directory(File("records.dat.tmp")));
    EXPECT_EQ(data.Records[0][0].Name.Text(), "Anonymous") << "the game goes on with the table in memory";
    EXPECT_EQ(LineCount(log.Text()), 1);
    EXPECT_NE(log.Text().find("records.dat"), std::string::npos);
}

TEST_F(DataFilesTest, FailedWriteNeverRenamesTheTemporaryOverTheFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    DataFiles files = Files();
    files.LoadDataFiles();
    const Bytes before = Get("settings.dat");
    // Every write through this link fails as on a full disk.
    std::filesystem::create_symlink("/dev/full", File("settings.dat.tmp"));

    // The file holds 1 here, so a save that got through would change its bytes.
    data.EditSettings.SoundOn = 0;
    EXPECT_FALSE(files.WriteSettings(data.EditSettings));
    // symlink_status looks at the name itself: had the link been renamed into place, settings.dat
    // would now be a link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(File("settings.dat"))));
    EXPECT_EQ(Get("settings.dat"), before);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File("settings.dat.tmp"))));
    EXPECT_EQ(LineCount(log.Text()), 1);
}

TEST_F(DataFilesTest, UnwritableFolderGivesDefaultsInMemoryWithoutThrowing) {
    Put("not-a-folder", {1, 2, 3});
    StoredData elsewhere;
    // No folder can be created below a regular file, whatever rights the user has.
    DataFiles files(File("not-a-folder") / "data", elsewhere);
    std::optional<TSavedState> saved;
    ASSERT_NO_THROW(saved = files.LoadDataFiles());
    EXPECT_FALSE(saved.has_value());
    EXPECT_EQ(elsewhere.Settings, TSettings{});
    EXPECT_EQ(elsewhere.Records, DefaultRecords());
    EXPECT_EQ(LineCount(log.Text()), 1) << "one line for the folder, not one per file";
    EXPECT_NE(log.Text().find((File("not-a-folder") / "data").string()), std::string::npos);
    EXPECT_FALSE(files.WriteRecords());
    EXPECT_EQ(LineCount(log.Text()), 1) << "a folder given up on is not reported again";
    EXPECT_EQ(Get("not-a-folder"), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace gw
