// Two runs of the generator give the same files, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "test_images.h"

namespace gw::assetgen {
namespace {

namespace fs = std::filesystem;

// Runs the built generator as a separate program, twice into two fresh folders, and compares the
// trees it leaves. FolderContents keys each file's bytes by its path relative to the root, so the
// two maps can be matched by name whatever order the folders are walked in.
std::map<std::string, std::vector<std::uint8_t>> FolderContents(const fs::path& root) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = test::ReadFileBytes(entry.path());
    return files;
}

int RunGenerator(const fs::path& game) {
    // The single quotes keep a path with spaces in one piece for the shell.
    const std::string command =
        std::string("'") + GW_ASSETGEN_BIN + "' --game '" + game.string() + "' > /dev/null";
    return std::system(command.c_str());
}

TEST(Generator, TwoRunsWriteTheSameBytes) {
    const fs::path base = fs::path(testing::TempDir()) / "assetgen_twice";
    // Files left by an earlier run would be counted as output.
    fs::remove_all(base);
    ASSERT_EQ(RunGenerator(base / "first"), 0);
    ASSERT_EQ(RunGenerator(base / "second"), 0);
    const auto first = FolderContents(base / "first"), second = FolderContents(base / "second");
    // Two empty trees would also be equal, so a minimum is demanded first.
    ASSERT_GT(first.size(), 40u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name << " written only once";
        // Compared inside EXPECT_TRUE so that a failure prints the name and not the bytes of both
        // files.
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    fs::remove_all(base);
}

TEST(Generator, RefusesToRunWithoutAGameFolder) {
    const std::string command = std::string("'") + GW_ASSETGEN_BIN + "' > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace gw::assetgen
