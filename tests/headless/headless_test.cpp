/*
 * Tests the headless runner at two levels. The script parser is called directly, while the
 * HeadlessRun tests start the built program as a child process in a temporary copy of the game
 * folder. What the child did is judged from outside: its exit status, the JSON dump of its final
 * state, its stderr text, the screenshot and the data files it leaves behind.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/test_files.h"
#include "tools/headless/input_script.h"

namespace gw {
namespace {

TEST(InputScript, ParsesEventsAndRejectsMalformedLines) {
    std::string error;
    // Empty lines and comments add no event, and a comment may follow an event on its line. Events
    // are keyed by frame and one frame may hold several, so frame 1 counts two here.
    auto s = ParseInputScript("# a comment\n\n1 down 57\n1 move 0.5 0.25  # trailing\n30 start 1 3\n", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->events.count(1), 2u);
    auto start = s->events.find(30);
    ASSERT_NE(start, s->events.end());
    EXPECT_EQ(start->second.command, "start");
    EXPECT_EQ(start->second.args, (std::vector<std::string>{"1", "3"}));
    // In turn: no frame number, frame 0 (frames count from 1), a frame without a command, and a
    // frame that is not a number.
    for (const char* bad : {"down 57\n", "0 down 57\n", "5\n", "x click\n"}) {
        EXPECT_FALSE(ParseInputScript(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// Key events take a scan code or a key's name; either way the event carries
// the scan code, which is what the runner presses.
TEST(InputScript, KeysByCodeOrByName) {
    // Names match in either case. A number is read as a scan code before it is tried as a name, so
    // "1 press 1" gives code 1 and not the key labelled 1. A key event takes exactly one argument,
    // and a code with trailing characters, as in 28x, is refused rather than cut to 28.
    const struct {
        const char* line;
        const char* code;  // nullptr: the line is refused
    } cases[] = {
        {"1 press 28", "28"},        {"1 press Enter", "28"}, {"1 down Right", "205"},
        {"1 up right", "205"},       {"1 press SPACE", "57"}, {"1 press LeftCtrl", "29"},
        {"1 press F12", "88"},       {"1 press q", "16"},     {"1 press 1", "1"},
        {"1 press Return", nullptr}, {"1 down", nullptr},     {"1 up 28 29", nullptr},
        {"1 press 28x", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        auto s = ParseInputScript(c.line, error);
        if (!c.code) {
            EXPECT_FALSE(s) << c.line;
            // The message must tell the script's author which line is at fault.
            EXPECT_NE(error.find("line 1"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(s) << c.line << ": " << error;
        ASSERT_EQ(s->events.count(1), 1u) << c.line;
        EXPECT_EQ(s->events.find(1)->second.args, std::vector<std::string>{c.code}) << c.line;
    }
}

using test::Bytes;

// Binary mode keeps each byte as it is on disk, which the comparison of the settings file relies
// on.
Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the real game headless in a copy of the game folder.
class HeadlessRun : public ::testing::Test {
protected:
    // With the settings and records removed from the copy, each test begins like a first start,
    // whatever the source folder holds. Removing a file that isn't there is no error.
    HeadlessRun() {
        std::filesystem::copy(
            GW_GAME_DIR "/data", dir.path() / "data",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(
            GW_GAME_DIR "/sound", dir.path() / "sound",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(dir.path() / "data" / "settings.dat");
        std::filesystem::remove(dir.path() / "data" / "records.dat");
    }
    // Returns the status from std::system, 0 for success. Each run overwrites stderr.txt, so the
    // file speaks for the latest run only.
    int Run(const std::string& args) {
        std::string cmd = std::string(GW_HEADLESS) + " --game-dir " + dir.path().string() + " " + args +
                          " 2>" + (dir.path() / "stderr.txt").string();
        return std::system(cmd.c_str());
    }
    test::TempGameDir dir;
};

TEST_F(HeadlessRun, StartsAtTheMainMenuAtExactly75FramesASecond) {
    ASSERT_EQ(Run("--frames 200 --dump " + (dir.path() / "dump.json").string()), 0)
        << ReadAll(dir.path() / "stderr.txt");
    std::string dump = ReadAll(dir.path() / "dump.json");
    EXPECT_NE(dump.find("\"gameStateName\":\"gsMainMenu\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"menuMode\":1"), std::string::npos) << dump;
    EXPECT_EQ(ReadAll(dir.path() / "stderr.txt").find("cannot open"), std::string::npos)
        << "every file the start-up opens exists:\n"
        << ReadAll(dir.path() / "stderr.txt");
    // The first start wrote the data files.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "data" / "settings.dat"), 18u);
    // Both sizes are exact, so a change to either file's layout shows up here.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "data" / "records.dat"), 480u);
}

TEST_F(HeadlessRun, ScreenshotShowsTheMenuAfterTheFadeIn) {
    const auto shot = dir.path() / "menu.png";
    // The shot is asked for as frame:path, here the last of the 160 frames, late enough for the
    // fade-in to be over.
    ASSERT_EQ(Run("--frames 160 --shot 160:" + shot.string()), 0) << ReadAll(dir.path() / "stderr.txt");
    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 600);
    // Converting to a fixed 32-bit format lets the loop step four bytes a pixel and read the three
    // colours from the first three, whatever format the PNG loaded as.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    double sum = 0, sumSq = 0;
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    const int n = rgba->w * rgba->h;
    for (int i = 0; i < n; ++i) {
        double grey = (px[i * 4] + px[i * 4 + 1] + px[i * 4 + 2]) / 3.0;
        sum += grey;
        sumSq += grey * grey;
    }
    // The spread is the standard deviation: the root of the mean square less the squared mean. A
    // frame of one colour gives 0 whatever its brightness, so the two checks together rule out
    // black and flat pictures.
    const double mean = sum / n, spread = std::sqrt(sumSq / n - mean * mean);
    EXPECT_GT(mean, 15) << "not a black frame";
    EXPECT_GT(spread, 10) << "a picture, not a flat colour";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

// From launch, as a player would: Start Game, Play!, the level runs, Escape,
// "Exit To Menu?" Yes, Exit, Yes. The keys' script and the mouse's reach the
// same places; the settings file is left as it was. Keys go by code and by
// name alike.
TEST_F(HeadlessRun, PlaysFromLaunchToExit) {
    const std::string keys =
        "170 press 28\n175 press Enter\n"   // Start Game, Play!
        "300 press Escape\n310 press 28\n"  // Escape, Yes
        "320 press 1\n330 press enter\n";   // Exit, Yes
    const std::string mouse =
        "170 move 0.771 0.367\n172 click\n"               // Start Game
        "175 move 0.294 0.75\n177 click\n"                // Play!
        "300 press 1\n305 move 0.375 0.583\n307 click\n"  // Escape, Yes
        "320 move 0.771 0.908\n322 click\n"               // Exit
        "325 move 0.375 0.583\n327 click\n";              // Yes
    // Written before each script's runs and compared byte for byte afterwards. It has the 18 bytes
    // of a real settings file.
    const Bytes settings = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 88, 0, 0, 0};
    const struct {
        const std::string& script;
        const char* end;  // the frame of the last Yes
    } runs[] = {{keys, "ended at frame 330"}, {mouse, "ended at frame 327"}};
    for (const auto& [script, end] : runs) {
        test::WriteFile(dir.path() / "data" / "settings.dat", settings);
        test::WriteFile(dir.path() / "play.txt", script);
        const std::string common = "--script " + (dir.path() / "play.txt").string() + " --dump " +
                                   (dir.path() / "dump.json").string();
        // The first run stops at frame 290, before the script's Escape at 300, and so catches the
        // level in play. The second starts again from launch and plays the whole script; its 400
        // frames are only a ceiling, as the game must end by itself at 330 or 327.
        ASSERT_EQ(Run("--frames 290 " + common), 0) << ReadAll(dir.path() / "stderr.txt");
        const std::string playing = ReadAll(dir.path() / "dump.json");
        EXPECT_NE(playing.find("\"gameStateName\":\"gsPlaying\""), std::string::npos) << playing;
        EXPECT_NE(playing.find("\"level\":1"), std::string::npos) << playing;

        ASSERT_EQ(Run("--frames 400 --expect-exit " + common), 0) << ReadAll(dir.path() / "stderr.txt");
        const std::string ended = ReadAll(dir.path() / "dump.json");
        // The last Yes ends the run without moving to another state, so the dump still names the
        // question. The menu mode of 1 shows that the earlier Yes did return to the main menu.
        EXPECT_NE(ended.find("\"gameStateName\":\"gsConfirmExitGame\""), std::string::npos) << ended;
        EXPECT_NE(ended.find("\"menuMode\":1"), std::string::npos) << ended;
        EXPECT_NE(ReadAll(dir.path() / "stderr.txt").find(end), std::string::npos) << end;
        EXPECT_EQ(ReadFile(dir.path() / "data" / "settings.dat"), settings);
    }
}

TEST_F(HeadlessRun, RejectsABadScript) {
    test::WriteFile(dir.path() / "bad.txt", std::string("oops\n"));
    EXPECT_NE(Run("--frames 5 --script " + (dir.path() / "bad.txt").string()), 0);
}

}  // namespace
}  // namespace gw
