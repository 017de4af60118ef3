/*
 * Checks, on real files in a temporary folder, the order in which SaveSettings writes the settings
 * file, changes the music, copies the edited settings to the live ones and switches the display
 * mode. FakeEffects stands in for the game: each callback compares the file and the live settings
 * with the edited ones and adds the result to a list of steps. The tests compare that list whole,
 * once per table row for saves that succeed and once for a write that fails.
 */
#include "storage/save_settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "temp_data_dir.h"
#include "tests/support/log_capture.h"

namespace gw {
namespace {

// Records each step together with what the files and the live settings held
// at that moment, so the order of the steps shows.
class FakeEffects : public SaveSettingsEffects {
public:
    FakeEffects(std::filesystem::path settingsFile, const StoredData& data, bool modeChanged)
        : settingsFile_(std::move(settingsFile)), data_(data), modeChanged_(modeChanged) {}

    void StopMenuMusic() override { Note("stop music"); }
    void PlayMenuMusic() override { Note("play music"); }
    bool DisplayModeChanged() override {
        Note("mode changed?");
        return modeChanged_;
    }
    void ReturnToMainMenu() override { Note("main menu"); }
    void MinimiseWindow() override { Note("minimise"); }
    void RequestRestart() override { Note("restart"); }

    std::vector<std::string> steps;

private:
    // The file is read again for every step, so the tags show the disk at that call. Passing both
    // end iterators makes a missing or shorter file count as unwritten instead of being read past
    // its end.
    void Note(const std::string& step) {
        const auto file = test::ReadBytes(settingsFile_);
        const auto edit = ToBytes(data_.EditSettings);
        const bool fileWritten = std::equal(file.begin(), file.end(), edit.begin(), edit.end());
        const bool live = data_.Settings == data_.EditSettings;
        steps.push_back(step + (fileWritten ? " [file]" : "") + (live ? " [live]" : ""));
    }

    std::filesystem::path settingsFile_;
    // A reference, so that Note sees the copy SaveSettings makes during the call; the StoredData
    // must outlive this object.
    const StoredData& data_;
    bool modeChanged_;
};

struct SaveCase {
    std::string label;
    std::uint8_t editMusic;
    std::uint8_t liveMusic;
    bool modeChanged;
    std::vector<std::string> steps;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.label;
}

class SaveSettingsOrder : public test::TempDataDir, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveSettingsOrder, WritesThenMusicThenCopiesThenSwitchesMode) {
    const auto& c = GetParam();
    StoredData data;
    test::LogCapture log;
    DataFiles files(dir, data);
    files.LoadDataFiles();

    data.Settings.MusicOn = c.liveMusic;
    data.EditSettings.MusicOn = c.editMusic;
    data.EditSettings.Windowed = 0;  // so that "live" shows only after the copy
    data.EditSettings.Country.Assign("Elbonia");

    FakeEffects effects(files.SettingsPath(), data, c.modeChanged);
    EXPECT_TRUE(SaveSettings(files, effects));
    EXPECT_EQ(effects.steps, c.steps);
    EXPECT_EQ(data.Settings, data.EditSettings);
    EXPECT_EQ(Get("settings.dat").size(), 18u);
    EXPECT_EQ(log.Text(), "");
}

// Music off expects a stop even when the live byte was 0 already, while play is expected only when
// the edited byte is nonzero and the live one is 0. The music steps lack [live] because they come
// after the write but before the copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveSettingsOrder,
    ::testing::Values(
        SaveCase{"MusicTurnedOff", 0, 1, false, {"stop music [file]", "mode changed? [file] [live]"}},
        SaveCase{"MusicStaysOff", 0, 0, false, {"stop music [file]", "mode changed? [file] [live]"}},
        SaveCase{"MusicTurnedOn", 1, 0, false, {"play music [file]", "mode changed? [file] [live]"}},
        SaveCase{"MusicStaysOn", 1, 1, false, {"mode changed? [file] [live]"}},
        SaveCase{"OddMusicByteCountsAsOn", 2, 0, false, {"play music [file]", "mode changed? [file] [live]"}},
        SaveCase{"DisplayModeSwitch",
                 1,
                 1,
                 true,
                 {"mode changed? [file] [live]", "main menu [file] [live]", "minimise [file] [live]",
                  "restart [file] [live]"}}),
    [](const auto& test_info) { return test_info.param.label; });

class SaveSettingsTest : public test::TempDataDir {};

TEST_F(SaveSettingsTest, FailedWriteStillMakesTheSettingsLive) {
    StoredData data;
    test::LogCapture log;
    DataFiles files(dir, data);
    files.LoadDataFiles();
    const auto before = Get("settings.dat");
    // A directory with the temporary's name cannot be opened as a file for writing, so the save
    // fails before settings.dat is touched.
    std::filesystem::create_directory(File("settings.dat.tmp"));

    data.EditSettings.SoundOn = 0;
    data.EditSettings.MusicOn = 0;
    FakeEffects effects(files.SettingsPath(), data, false);
    EXPECT_FALSE(SaveSettings(files, effects));
    // Neither step carries [file], yet the second has [live]: the copy is made despite the failed
    // write.
    EXPECT_EQ(effects.steps, (std::vector<std::string>{"stop music", "mode changed? [live]"}));
    EXPECT_EQ(data.Settings, data.EditSettings);
    EXPECT_EQ(Get("settings.dat"), before);
    EXPECT_EQ(test::LineCount(log.Text()), 1);
}

}  // namespace
}  // namespace gw
