// A game killed in the middle of a save: a forked child does the real save
// and stops itself at one point of it; the parent looks at the disk there,
// then kills the child with SIGKILL. Whatever the point, each file is its old
// version or its new one, whole, and the next start reads it as it is.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "save_paths.h"
#include "storage/file_ops.h"

namespace gw {
namespace {

using test::Bytes;
using test::Disk;
using test::SavePath;

enum class Point {
    BeforeOpen,
    AfterOpen,
    MidWrite,
    BeforeSync,
    AfterSync,
    AfterClose,
    AfterRename,
    AfterFolderSync
};

// Stops the process at the point; the real call before it has happened.
class StoppingFileOps : public FileOps {
public:
    explicit StoppingFileOps(Point point) : point_(point) {}

    int Open(const std::filesystem::path& file) override {
        StopAt(Point::BeforeOpen);
        const int fd = FileOps::Open(file);
        StopAt(Point::AfterOpen);
        return fd;
    }
    std::ptrdiff_t Write(int fd, const std::uint8_t* data, std::size_t size) override {
        if (point_ != Point::MidWrite) return FileOps::Write(fd, data, size);
        const std::ptrdiff_t written = FileOps::Write(fd, data, size / 2);
        StopAt(Point::MidWrite);
        return written;
    }
    int Sync(int fd) override {
        StopAt(Point::BeforeSync);
        const int synced = FileOps::Sync(fd);
        StopAt(Point::AfterSync);
        return synced;
    }
    int Close(int fd) override {
        const int closed = FileOps::Close(fd);
        StopAt(Point::AfterClose);
        return closed;
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const std::error_code error = FileOps::Rename(from, to);
        StopAt(Point::AfterRename);
        return error;
    }
    void SyncFolder(const std::filesystem::path& folder) override {
        FileOps::SyncFolder(folder);
        StopAt(Point::AfterFolderSync);
    }

private:
    void StopAt(Point point) const {
        if (point == point_) ::raise(SIGSTOP);
    }

    Point point_;
};

// Killed and reaped however the test ends.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

    // The status once it stops or ends.
    int WaitForStop() {
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);
        if (!WIFSTOPPED(status)) pid_ = 0;  // reaped already
        return status;
    }
    int Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return status;
    }

private:
    pid_t pid_;
};

// Starts the game in the folder and makes the save, stopping at the point.
// The child never returns into the test.
pid_t ForkSavingGame(const std::filesystem::path& folder, const SavePath& save, Point point) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    try {
        StoredData data;
        test::LogCapture quiet;
        DataFiles files(folder, data);
        files.LoadDataFiles();
        StoppingFileOps ops(point);
        files.UseFileOps(ops);
        save.run(files);
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

enum class Temporary { None, Empty, Half, Whole };
enum class Survivor { Old, New };

struct KillCase {
    std::string label;
    Point point;
    Temporary temporary;  // what "<file>.tmp" holds at the point
    Survivor survivor;    // the version on disk at the point and after the kill
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.label;
}

const KillCase kKills[] = {
    {"BeforeOpen", Point::BeforeOpen, Temporary::None, Survivor::Old},
    {"AfterOpen", Point::AfterOpen, Temporary::Empty, Survivor::Old},
    {"MidWrite", Point::MidWrite, Temporary::Half, Survivor::Old},
    {"BeforeSync", Point::BeforeSync, Temporary::Whole, Survivor::Old},
    {"AfterSync", Point::AfterSync, Temporary::Whole, Survivor::Old},
    {"AfterClose", Point::AfterClose, Temporary::Whole, Survivor::Old},
    {"AfterRename", Point::AfterRename, Temporary::None, Survivor::New},
    {"AfterFolderSync", Point::AfterFolderSync, Temporary::None, Survivor::New},
};

Bytes ExpectedTemporary(Temporary t, const Bytes& newFile) {
    switch (t) {
        case Temporary::None:
        case Temporary::Empty:
            return {};
        case Temporary::Half:
            return Bytes(newFile.begin(), newFile.begin() + std::ptrdiff_t(newFile.size() / 2));
        case Temporary::Whole:
            return newFile;
    }
    return {};
}

// One save of the game killed at the point, in a folder of its own below `root`.
void KillDuringSave(const SavePath& save, const KillCase& c, const std::filesystem::path& root) {
    SCOPED_TRACE(save.label);
    const std::filesystem::path game = root / save.label;
    const Disk newer = test::AfterCleanSave(root / (save.label + "-clean"), save);
    test::PlayEarlierRuns(game);
    const Disk old = test::ReadDisk(game);
    ASSERT_NE(old, newer);
    const Disk& expected = c.survivor == Survivor::New ? newer : old;
    const std::filesystem::path temporary = game / (save.file + ".tmp");
    const Bytes& newFile = save.file == "settings.dat" ? newer.settings : newer.records;

    {
        Child child(ForkSavingGame(game, save, c.point));
        const int status = child.WaitForStop();
        ASSERT_TRUE(WIFSTOPPED(status)) << "the save never came to the point";
        EXPECT_EQ(test::ReadDisk(game), expected) << "while stopped";
        EXPECT_EQ(std::filesystem::exists(temporary), c.temporary != Temporary::None);
        EXPECT_EQ(test::ReadBytes(temporary), ExpectedTemporary(c.temporary, newFile));

        const int killed = child.Kill();
        ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL);
    }
    EXPECT_EQ(test::ReadDisk(game), expected) << "after the kill";

    // The next start, with whatever temporary the kill left.
    StoredData data;
    test::LogCapture log;
    DataFiles files(game, data);
    files.LoadDataFiles();
    EXPECT_EQ(test::ReadDisk(game), expected) << "a start rewrites nothing";
    EXPECT_EQ(test::ReadAtStart(game), expected);

    // and the save made again there goes through and tidies up.
    if (c.survivor == Survivor::Old) {
        EXPECT_TRUE(save.run(files));
    }
    EXPECT_EQ(test::ReadDisk(game), newer);
    EXPECT_EQ(test::FolderEntries(game), (std::vector<std::string>{"records.dat", "settings.dat"}));
    EXPECT_EQ(log.Text(), "");
}

// The game's saves share one case per point: each case is a process of its
// own under ctest, and starting one costs more than the saves.
class KilledSave : public test::TempDataDir, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledSave, LeavesTheOldOrTheNewFilesWhole) {
    for (const SavePath& save : test::kSavePaths) KillDuringSave(save, GetParam(), dir);
}

INSTANTIATE_TEST_SUITE_P(EachPoint, KilledSave, ::testing::ValuesIn(kKills),
                         [](const auto& test_info) { return test_info.param.label; });

// A temporary longer than the file, from anywhere: the next save cuts it.
class StaleTemporary : public test::TempDataDir {};

TEST_F(StaleTemporary, NeitherStopsAStartNorLengthensTheNextFile) {
    for (const SavePath& save : test::kSavePaths) {
        SCOPED_TRACE(save.label);
        const std::filesystem::path game = dir / save.label;
        const Disk newer = test::AfterCleanSave(dir / (save.label + "-clean"), save);
        test::PlayEarlierRuns(game);
        const Disk old = test::ReadDisk(game);
        {
            std::ofstream stale(game / (save.file + ".tmp"), std::ios::binary);
            stale << std::string(1000, '\xEE');
        }

        StoredData data;
        test::LogCapture log;
        DataFiles files(game, data);
        files.LoadDataFiles();
        EXPECT_EQ(test::ReadAtStart(game), old);
        EXPECT_TRUE(save.run(files));
        EXPECT_EQ(test::ReadDisk(game), newer);
        EXPECT_EQ(test::FolderEntries(game), (std::vector<std::string>{"records.dat", "settings.dat"}));
        EXPECT_EQ(log.Text(), "");
    }
}

}  // namespace
}  // namespace gw
