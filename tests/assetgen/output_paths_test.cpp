// The generator's writer: which paths it accepts and what it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "output/write_files.h"
#include "test_images.h"

namespace gw::assetgen {
namespace {

struct PathCase {
    const char* path;
    bool accepted;
};

// Each PathCase becomes one test. CheckAssetPath reports a refusal as a non-empty result, so an
// empty one means the path is accepted.
class AssetPath : public testing::TestWithParam<PathCase> {};

TEST_P(AssetPath, IsCheckedBeforeWriting) {
    EXPECT_EQ(CheckAssetPath(GetParam().path).empty(), GetParam().accepted) << GetParam().path;
}

// Spaces, a leading underscore and an upper-case extension are accepted. Refused are the empty
// path, a leading slash, "." or ".." as a component, an empty component from a doubled or trailing
// slash, and a backslash.
INSTANTIATE_TEST_SUITE_P(Paths, AssetPath,
                         testing::Values(PathCase{"data/Hero.dat", true},
                                         PathCase{"data/_fontw/Lezvie KK.wid", true},
                                         PathCase{"sound/mainmenuchg.WAV", true}, PathCase{"", false},
                                         PathCase{"/etc/passwd", false}, PathCase{"data/../x", false},
                                         PathCase{"./data/x", false}, PathCase{"data//x", false},
                                         PathCase{"data/", false}, PathCase{"data\\Hero.dat", false}));

TEST(AssetPaths, TheSameNameTwiceIsRefused) {
    EXPECT_THROW(CheckAssetPaths({{"data/a.png", {}}, {"data/a.png", {}}}), std::runtime_error);
}

TEST(AssetPaths, NamesDifferingOnlyInCaseAreRefused) {
    // On a file system that ignores case these two would be one file, and the second would
    // overwrite the first.
    EXPECT_THROW(CheckAssetPaths({{"data/Hero.dat", {}}, {"data/hero.dat", {}}}), std::runtime_error);
}

TEST(AssetPaths, DistinctNamesPass) {
    // The whole path is compared: "sound/a.png" passes beside "data/a.png" although the file names
    // match.
    EXPECT_NO_THROW(CheckAssetPaths({{"data/a.png", {}}, {"data/b.png", {}}, {"sound/a.png", {}}}));
}

TEST(WriteAssetFiles, CreatesFoldersAndWritesExactBytes) {
    const auto root = std::filesystem::path(testing::TempDir()) / "assetgen_write_test";
    // Leftovers of an earlier run would hide a failure to create the folders.
    std::filesystem::remove_all(root);
    const std::vector<AssetFile> files = {{"data/_fontw/Lezvie KK.wid", {1, 2, 3}}, {"sound/x.WAV", {}}};
    // The result is the number of bytes written, 3 + 0, not the number of files, which is two.
    EXPECT_EQ(WriteAssetFiles(files, root), 3u);
    EXPECT_EQ(test::ReadFileBytes(root / "data/_fontw/Lezvie KK.wid"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::exists(root / "sound/x.WAV"));
    EXPECT_EQ(std::filesystem::file_size(root / "sound/x.WAV"), 0u);
    std::filesystem::remove_all(root);
}

TEST(WriteAssetFiles, WritesNothingWhenAPathIsBad) {
    const auto root = std::filesystem::path(testing::TempDir()) / "assetgen_write_bad";
    std::filesystem::remove_all(root);
    // The good path comes first in the list, so its absence afterwards shows that all paths are
    // checked before the first file is written.
    EXPECT_THROW(WriteAssetFiles({{"data/ok.png", {1}}, {"../escape.png", {1}}}, root), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(root / "data/ok.png"));
}

}  // namespace
}  // namespace gw::assetgen
