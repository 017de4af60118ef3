// Each step of a save failing in turn, through the game's own save paths: the
// files on disk are the old ones or the new ones, whole; the player is told
// once, on one line, which file and why; the game goes on with its memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "save_paths.h"
#include "storage/file_ops.h"

namespace gw {
namespace {

using test::Disk;
using test::SavePath;

enum class Step { Open, Sync, Close, Rename, SyncFolder };

// A scripted write that takes only half of what it is given, as a full disk
// or a signal can make it.
constexpr int kHalf = -1;

struct Fault {
    std::optional<Step> step;  // fails with `error`
    int error = 0;
    // The first writes' answers: kHalf, 0 (nothing written) or an errno. The
    // writes after the script go through.
    std::vector<int> writes;
};

class FailingFileOps : public FileOps {
public:
    explicit FailingFileOps(const Fault& fault) : fault_(fault) {}

    int Open(const std::filesystem::path& file) override {
        return Fails(Step::Open) ? -1 : FileOps::Open(file);
    }

    std::ptrdiff_t Write(int fd, const std::uint8_t* data, std::size_t size) override {
        if (writes_ == fault_.writes.size()) return FileOps::Write(fd, data, size);
        const int answer = fault_.writes[writes_++];
        if (writes_ == fault_.writes.size() && !fault_.step) hit_ = true;
        if (answer == kHalf) return FileOps::Write(fd, data, std::max<std::size_t>(size / 2, 1));
        if (answer == 0) return 0;
        errno = answer;
        return -1;
    }

    int Sync(int fd) override { return Fails(Step::Sync) ? -1 : FileOps::Sync(fd); }

    // Closed whatever it answers, as on Linux.
    int Close(int fd) override {
        const int closed = FileOps::Close(fd);
        return Fails(Step::Close) ? -1 : closed;
    }

    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (Fails(Step::Rename)) return {fault_.error, std::generic_category()};
        return FileOps::Rename(from, to);
    }

    void SyncFolder(const std::filesystem::path& folder) override {
        if (!Fails(Step::SyncFolder)) FileOps::SyncFolder(folder);
    }

    // Whether the save came as far as the fault.
    bool Hit() const { return hit_; }

private:
    bool Fails(Step step) {
        if (fault_.step != step) return false;
        hit_ = true;
        errno = fault_.error;
        return true;
    }

    const Fault& fault_;
    std::size_t writes_ = 0;
    bool hit_ = false;
};

struct FaultCase {
    std::string label;
    Fault fault;
    int reported;  // the errno the player is told of; 0: the save goes through
};

const FaultCase kFaults[] = {
    {"OpenNoSpace", {Step::Open, ENOSPC, {}}, ENOSPC},
    {"OpenNoAccess", {Step::Open, EACCES, {}}, EACCES},
    {"WriteNoSpace", {{}, 0, {ENOSPC}}, ENOSPC},
    {"WriteIoError", {{}, 0, {EIO}}, EIO},
    {"ShortWriteThenNoSpace", {{}, 0, {kHalf, ENOSPC}}, ENOSPC},
    {"ShortWritesThenNoSpace", {{}, 0, {kHalf, kHalf, kHalf, ENOSPC}}, ENOSPC},
    {"ShortWriteThenTheRest", {{}, 0, {kHalf}}, 0},
    {"ShortWritesThenTheRest", {{}, 0, {kHalf, kHalf, kHalf, kHalf}}, 0},
    {"InterruptedWriteThenTheRest", {{}, 0, {EINTR}}, 0},
    {"ShortWriteInterruptedThenTheRest", {{}, 0, {kHalf, EINTR}}, 0},
    {"WriteTakesNothing", {{}, 0, {0}}, EIO},
    {"SyncIoError", {Step::Sync, EIO, {}}, EIO},
    {"SyncNoSpace", {Step::Sync, ENOSPC, {}}, ENOSPC},
    {"CloseIoError", {Step::Close, EIO, {}}, EIO},
    {"CloseNoSpace", {Step::Close, ENOSPC, {}}, ENOSPC},
    {"RenameNoAccess", {Step::Rename, EACCES, {}}, EACCES},
    {"RenameNoSpace", {Step::Rename, ENOSPC, {}}, ENOSPC},
    // The new file is in place; only its survival of a power cut is in doubt.
    {"FolderSyncIoError", {Step::SyncFolder, EIO, {}}, 0},
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.label;
}

// One save of the game under the fault, in a folder of its own below `root`.
void SaveUnderFault(const SavePath& save, const FaultCase& c, const std::filesystem::path& root) {
    SCOPED_TRACE(save.label);
    const std::filesystem::path game = root / save.label;
    const Disk newer = test::AfterCleanSave(root / (save.label + "-clean"), save);
    test::PlayEarlierRuns(game);
    const Disk old = test::ReadDisk(game);
    ASSERT_NE(old, newer);

    StoredData data;
    test::LogCapture log;
    DataFiles files(game, data);
    files.LoadDataFiles();
    FailingFileOps ops(c.fault);
    files.UseFileOps(ops);

    const bool saved = save.run(files);
    ASSERT_TRUE(ops.Hit()) << "the save never came to the fault";
    EXPECT_EQ(saved, c.reported == 0) << "a failure is never reported as a success, nor the other way";
    const Disk& expected = c.reported == 0 ? newer : old;
    EXPECT_EQ(test::ReadDisk(game), expected);
    EXPECT_EQ(test::FolderEntries(game), (std::vector<std::string>{"records.dat", "settings.dat"}));

    const std::string line = log.Take();
    if (c.reported == 0) {
        EXPECT_EQ(line, "");
    } else {
        EXPECT_EQ(test::LineCount(line), 1) << line;
        EXPECT_EQ(line.back(), '\n');
        EXPECT_NE(line.find((game / save.file).string()), std::string::npos) << line;
        EXPECT_NE(line.find(std::strerror(c.reported)), std::string::npos) << line;
    }

    EXPECT_EQ(test::ReadAtStart(game), expected) << "the next start reads what is on disk";
    EXPECT_EQ(log.Take(), "") << "and says nothing";

    // The disk works again: the next save writes what the game kept in memory.
    test::UnsyncedFileOps working;
    files.UseFileOps(working);
    EXPECT_TRUE(save.file == "settings.dat" ? files.WriteSettings(data.Settings) : files.WriteRecords());
    EXPECT_EQ(test::ReadDisk(game), newer);
    EXPECT_EQ(log.Take(), "") << "nothing more to report";
}

// The game's saves share one case per fault: each case is a process of its
// own under ctest, and starting one costs more than the saves.
class FaultedSave : public test::TempDataDir, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultedSave, LeavesOneWholeVersionAndSaysWhyOnOneLine) {
    for (const SavePath& save : test::kSavePaths) SaveUnderFault(save, GetParam(), dir);
}

INSTANTIATE_TEST_SUITE_P(EachStep, FaultedSave, ::testing::ValuesIn(kFaults),
                         [](const auto& test_info) { return test_info.param.label; });

// The game's own DataFiles, made without a log, tell the player on stderr.
class FaultedSaveOnStderr : public test::TempDataDir {};

TEST_F(FaultedSaveOnStderr, IsOneLineNamingTheFileAndTheReason) {
    test::PlayEarlierRuns(dir);
    StoredData data;
    DataFiles files(dir, data);
    files.LoadDataFiles();
    const Fault full{{}, 0, {kHalf, ENOSPC}};
    FailingFileOps ops(full);
    files.UseFileOps(ops);

    ::testing::internal::CaptureStderr();
    const bool saved = test::EnterARecord(files);
    const std::string line = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(saved);
    EXPECT_EQ(test::LineCount(line), 1) << line;
    EXPECT_EQ(line.rfind("gravewake: ", 0), 0u) << line;
    EXPECT_NE(line.find((dir / "records.dat").string()), std::string::npos) << line;
    EXPECT_NE(line.find(std::strerror(ENOSPC)), std::string::npos) << line;
}

}  // namespace
}  // namespace gw
