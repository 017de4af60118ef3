// The verifier end to end: games recorded by the headless runner, played
// back by `gravewake-headless --verify`, and runs edited after the fact.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard_key.h"
#include "runs/run_file.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// The status starts at -1, which no exit code can be, so a command that could not be started
// matches none of the expected values.
struct Answer {
    int status = -1;
    std::string line;
};

// Runs the command through a shell, so callers may put variable settings in front and redirections
// behind. Only standard output is gathered, and it is read to its end before pclose waits for the
// command.
Answer RunCommand(const std::string& command) {
    Answer a;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return a;
    // fgets hands over at most one line or 4095 characters at a time; appending the pieces keeps
    // longer or many-lined output whole.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p)) a.line += buffer;
    const int raw = ::pclose(p);
    // pclose gives a wait status, not the exit code itself, so the code has to be unpacked; a
    // shell ended by a signal has none and counts as -1.
    a.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return a;
}

// A file that cannot be opened gives an empty vector and no error here; callers notice it by what
// ReadRun makes of the bytes.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on file
// before a following command opens it.
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A copy of the built game folder where the runner may write, with a few
// games of the autoplay player recorded in runs/.
class VerifyTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, as recording is shared by the tests: they read runs/ and
    // write their own files under other names. The process id in the folder name keeps test
    // processes running side by side apart.
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() / ("gw-verify-" + std::to_string(::getpid())));
        fs::create_directories(*dir_);
        fs::copy(fs::path(GW_GAME_DIR) / "data", *dir_ / "data", fs::copy_options::recursive);
        fs::copy(fs::path(GW_GAME_DIR) / "sound", *dir_ / "sound", fs::copy_options::recursive);
        // The copied settings and records go, so that the recorded games do not depend on what was
        // left in the built folder. Removing a file that is not there is no error.
        fs::remove(*dir_ / "data" / "settings.dat");
        fs::remove(*dir_ / "data" / "records.dat");
        // The answer is not looked at: if recording fails, the tests notice it by the missing
        // runs.
        RunCommand("GRAVEWAKE_SCORE_SERVER_URL=http://127.0.0.1:1 " + std::string(GW_HEADLESS) +
                   " --game-dir " + dir_->string() +
                   " --autoplay 11 --frames 9000 --no-memory-check --dump /dev/null --record-dir " +
                   (*dir_ / "runs").string() + " 2>/dev/null");
    }
    static void TearDownTestSuite() {
        // With an error code the removal does not throw, so the path is still freed when the
        // folder cannot be deleted.
        std::error_code ec;
        fs::remove_all(*dir_, ec);
        delete dir_;
    }

    static Answer Verify(const fs::path& file) {
        return RunCommand(std::string(GW_HEADLESS) + " --game-dir " + dir_->string() + " --verify " +
                          file.string() + " 2>/dev/null");
    }
    static fs::path FirstRun() { return *dir_ / "runs" / "run-000001.gwrun"; }

    // The first run, changed by `edit` and written again whole (a good
    // checksum): what a forger would send.
    template <typename Edit>
    static fs::path Edited(const char* name, Edit edit) {
        // All frames are gathered before any is written, because `edit` may change the header,
        // drop frames or alter the trailer. The order of writing is header, frames, checks,
        // trailer.
        const std::vector<std::uint8_t> bytes = ReadBytes(FirstRun());
        const RunReadResult r = ReadRun(bytes);
        EXPECT_EQ(r.error, RunError::None) << r.message;
        RunHeader header = r.run.header;
        RunTrailer trailer = r.run.trailer;
        RunWriter writer;
        RunFrameReader reader(r.run);
        auto frame = std::make_unique<RunFrame>();
        std::vector<RunFrame> frames;
        while (reader.Next(*frame)) frames.push_back(*frame);
        edit(header, frames, trailer);
        writer.Begin(header);
        for (const RunFrame& f : frames) writer.AddFrame(f);
        // The state checks come from the run as it was read, so `edit` has no hand in them.
        writer.CarryChecks(r.run);
        const fs::path out = *dir_ / name;
        // If Finish gives nothing, an empty file is written and the case goes on to the verifier.
        WriteBytes(out, writer.Finish(trailer).value_or(std::vector<std::uint8_t>{}));
        return out;
    }

    // The first run with one part of one state check changed.
    static fs::path EditedCheck(const char* name, std::size_t check, RunCheckPart part) {
        // Header, frames and trailer pass through unchanged, which leaves the flipped check as the
        // only difference for the verifier to find.
        const std::vector<std::uint8_t> bytes = ReadBytes(FirstRun());
        const RunReadResult r = ReadRun(bytes);
        RunWriter writer;
        RunFrameReader reader(r.run);
        auto frame = std::make_unique<RunFrame>();
        writer.Begin(r.run.header);
        while (reader.Next(*frame)) writer.AddFrame(*frame);
        for (std::size_t i = 0; i < CheckCount(r.run); ++i) {
            RunCheck c = CheckAt(r.run, i);
            // Flipping the lowest bit makes the part differ whatever it held: 6 becomes 7, and 7
            // becomes 6. An index past the last check would change nothing.
            if (i == check) c.parts[part] ^= 1;
            writer.AddCheck(c);
        }
        const fs::path out = *dir_ / name;
        WriteBytes(out, writer.Finish(r.run.trailer).value_or(std::vector<std::uint8_t>{}));
        return out;
    }

    // Valid only between SetUpTestSuite, which allocates it, and TearDownTestSuite, which deletes
    // it.
    static fs::path* dir_;
};

fs::path* VerifyTest::dir_ = nullptr;

// Gives the raw text of a value in a line of flat JSON: strings keep their quotes, and a missing
// name gives an empty string. The value ends at the first comma or brace, so it must hold neither.
std::string Field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return {};
    // Skips the two quotes and the colon around the name: with "score" found at 10, the value
    // starts at 10 + 5 + 3 = 18.
    const std::size_t from = at + name.size() + 3;
    return line.substr(from, line.find_first_of(",}", from) - from);
}

TEST_F(VerifyTest, EveryRecordedGameVerifiesToWhatItRecorded) {
    std::ifstream list(*dir_ / "runs" / "runs.jsonl");
    std::string recorded;
    int runs = 0;
    while (std::getline(list, recorded)) {
        ++runs;
        const std::string file = Field(recorded, "file");
        // Takes off the quotes that Field leaves on: from 18 characters, 16 are kept, starting at
        // the second.
        const Answer a = Verify(*dir_ / "runs" / file.substr(1, file.size() - 2));
        EXPECT_EQ(a.status, 0) << a.line;
        EXPECT_NE(a.line.find("\"verified\":true"), std::string::npos) << a.line;
        // Compared as text, so the recorder's list and the verifier must also write each value the
        // same way.
        for (const char* name : {"version", "type", "last_level", "score", "frames", "digest"})
            EXPECT_EQ(Field(a.line, name), Field(recorded, name)) << name << "\n"
                                                                  << recorded << "\n"
                                                                  << a.line;
    }
    // Without this count a missing or empty list would pass, as the loop would never run.
    EXPECT_GE(runs, 2) << "the autoplay player finished fewer games than expected";
}

TEST_F(VerifyTest, EditedRunsAreRefused) {
    struct Case {
        const char* name;
        fs::path file;
        // Expected exit codes: 1 for a run that does not play out as it claims, 2 for a file that
        // cannot be opened, 3 for a damaged one, 4 for another version.
        int status;
        const char* says;
    };
    const std::vector<std::uint8_t> good = ReadBytes(FirstRun());
    const fs::path truncated = *dir_ / "truncated.gwrun";
    // Cut from the raw bytes and not passed through RunWriter, which would write a complete run
    // again.
    WriteBytes(truncated, std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2));
    // The edited files are written while this array is filled, before the first Verify. Checks
    // count from 0, so check 1 is the second: it belongs to frame 300, and the one before it to
    // frame 150, as the expected message says.
    const Case cases[] = {
        {"a higher score claimed",
         Edited("score.gwrun", [](RunHeader&, std::vector<RunFrame>&, RunTrailer& t) { t.score += 1000; }), 1,
         "mismatch"},
        {"another end claimed with the same score",
         Edited("digest.gwrun", [](RunHeader&, std::vector<RunFrame>&, RunTrailer& t) { t.digest ^= 1; }), 1,
         "another state"},
        {"another level claimed",
         Edited("level.gwrun", [](RunHeader& h, std::vector<RunFrame>&, RunTrailer&) { h.generator += 1; }),
         1, "mismatch"},
        // (A frame left out of a pause plays the same game: that is no forgery.)
        {"its last frames left out",
         Edited("end.gwrun", [](RunHeader&, std::vector<RunFrame>& frames,
                                RunTrailer&) { frames.resize(frames.size() - 10); }),
         1, "did not end the game"},
        // A check that differs from the game's state: the check names the
        // frame, the period before it and the part that differs.
        {"a state check changed", EditedCheck("check.gwrun", 1, kCheckMonsters), 1,
         "frame 300: the game parted from the run after frame 150: its monsters differ"},
        {"another version", Edited("version.gwrun", [](RunHeader& h, auto&, auto&) { h.simulation ^= 1; }), 4,
         "other version"},
        {"truncated", truncated, 3, "truncated"},
        {"no such file", *dir_ / "none.gwrun", 2, "cannot open"},
    };
    for (const Case& c : cases) {
        const Answer a = Verify(c.file);
        EXPECT_EQ(a.status, c.status) << c.name << ": " << a.line;
        EXPECT_NE(a.line.find("\"verified\":false"), std::string::npos) << c.name << ": " << a.line;
        EXPECT_NE(a.line.find(c.says), std::string::npos) << c.name << ": " << a.line;
    }
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// A game begun with an attempt starts from its seed and its run names it; a
// game a script started is marked as not for the world table, one started by
// the menus is not. Each verifies.
TEST_F(VerifyTest, AGameFromAnAttemptNamesItAndStartsFromItsSeed) {
    // The third part between the dots is the seed in hexadecimal, expected below as the header's
    // generator.
    const std::string attempt =
        "A1.0123456789abcdef.00c0ffee00c0ffee.1700000000.0123456789abcdef0123456789abcdef";
    struct Case {
        const char* name;
        const char* script;
        bool notForWorld;
    };
    // Both scripts end with the same two key presses and differ only in how the game is begun,
    // which is what decides the flag.
    const Case cases[] = {
        {"by a script's start", "100 start 1 1\n400 press Escape\n410 press 28\n", true},
        {"by the menus", "170 press 28\n175 press Enter\n400 press Escape\n410 press 28\n", false},
    };
    for (const Case& c : cases) {
        // Each case records into a folder of its own, so its game is run-000001 there and cannot
        // be mixed up with the suite's first run.
        const fs::path folder = *dir_ / (std::string("attempt-") + (c.notForWorld ? "script" : "menus"));
        const fs::path script = folder / "script.txt";
        fs::create_directories(folder);
        std::ofstream(script) << c.script;
        RunCommand("GRAVEWAKE_SCORE_SERVER_URL=http://127.0.0.1:1 " + std::string(GW_HEADLESS) +
                   " --game-dir " + dir_->string() + " --frames 500 --dump /dev/null --attempt " + attempt +
                   " --script " + script.string() + " --record-dir " + (folder / "runs").string() +
                   " 2>/dev/null");
        const std::vector<std::uint8_t> bytes = ReadBytes(folder / "runs" / "run-000001.gwrun");
        const RunReadResult r = ReadRun(bytes);
        ASSERT_EQ(r.error, RunError::None) << c.name << ": " << r.message;
        EXPECT_EQ(r.run.header.attempt.View(), attempt) << c.name;
        EXPECT_EQ(r.run.header.generator, 0x00c0ffee00c0ffeeull) << c.name;
        EXPECT_EQ(r.run.header.level, 1) << c.name;
        // Only this one bit is compared; other flags may be set or not.
        EXPECT_EQ((r.run.header.flags & kRunNotForWorld) != 0, c.notForWorld) << c.name;
        // The attempt is not passed again, so the verifier has only the run itself to take the
        // seed from.
        const Answer a = Verify(folder / "runs" / "run-000001.gwrun");
        EXPECT_EQ(a.status, 0) << c.name << ": " << a.line;
    }
}

}  // namespace
}  // namespace gw
