// After the build, the game folder holds every file the game opens, every pack
// has all its entries, and every picture has the size the game draws it at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_images.h"

namespace gw::assetgen {
namespace {

// Reads the finished game folder, whose path is fixed when the tests are compiled, and compares it
// with tables of what must be there. GamePack walks each pack in step with the runs listed by
// Packs, while GamePicture and GameFile check single files. The quad mesh and the particle texture
// are checked by content. Nothing here generates assets, so the folder has to be filled before
// these tests run.
const std::filesystem::path kGame = GW_GAME_DIR;

// Neighbouring entries of one size: {4, 97, 123} stands for four entries in a row, each 97 x 123.
struct EntryRun {
    int count;
    int width, height;  // 0: the size is not checked here
};

// The entries have no index of their own; it follows from the counts of the runs before them, so
// moving a run moves its expected place in the pack.
struct PackCase {
    const char* file;
    std::vector<EntryRun> entries;  // in entry order
};

// GoogleTest finds this by argument type and prints the file name for a parameter, where it would
// otherwise dump raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.file;
}

// Both facings of a monster, the left facing first.
std::vector<EntryRun> BothFacings(std::vector<EntryRun> oneFacing) {
    // The second facing starts right after the first: the zombie's 4 + 2 + 3 = 9 entries become
    // 18, and entry 9 opens the second facing.
    std::vector<EntryRun> all = oneFacing;
    all.insert(all.end(), oneFacing.begin(), oneFacing.end());
    return all;
}

// The body has 13 entries, so both facings take 0 to 25. The tail adds 10 that are not repeated
// per facing, at 26 to 35, for 36 in all.
std::vector<EntryRun> HeroEntries() {
    const std::vector<EntryRun> body = {{1, 97, 123}, {4, 97, 123},  {2, 135, 114},
                                        {2, 97, 123}, {1, 104, 116}, {3, 144, 118}};
    std::vector<EntryRun> all = BothFacings(body);
    const std::vector<EntryRun> tail = {{2, 124, 50}, {1, 53, 17}, {2, 124, 50}, {1, 53, 17}, {4, 124, 50}};
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// A changed entry count or picture size in a pack has to be changed here too. MainMenu and Forms
// list 0 x 0, so for them the test checks the count and that each entry is a readable picture.
std::vector<PackCase> Packs() {
    return {
        {"data/Hero.dat", HeroEntries()},
        {"data/Zombie.dat", BothFacings({{4, 92, 126}, {2, 140, 132}, {3, 122, 130}})},
        {"data/Witch.dat", BothFacings({{1, 140, 170}, {2, 150, 254}, {3, 142, 140}})},
        {"data/Skelet.dat", BothFacings({{4, 84, 146}, {2, 160, 130}, {4, 134, 130}})},
        {"data/Platforms.dat", {{1, 189, 75}, {1, 482, 435}}},
        {"data/Graves.dat", {{1, 103, 127}, {1, 1055, 132}}},
        {"data/Bonuses.dat",
         {{3, 102, 75}, {1, 53, 48}, {1, 75, 66}, {1, 68, 66}, {1, 87, 86}, {1, 102, 75}}},
        {"data/GameBack.dat", {{4, 800, 600}}},
        {"data/Interface.dat", {{1, 814, 110}, {5, 61, 63}}},
        {"data/Lifes.dat", {{3, 100, 100}}},
        {"data/Numbers.dat", {{10, 25, 25}}},
        {"data/ProgressBar.dat", {{10, 465, 57}}},
        {"data/Background.dat", {{1, 115, 100}, {1, 304, 92}, {1, 212, 47}, {1, 800, 600}}},
        {"data/MainMenu.dat", {{16, 0, 0}}},
        {"data/Forms.dat", {{56, 0, 0}}},
    };
}

class GamePack : public testing::TestWithParam<PackCase> {};

TEST_P(GamePack, HasEveryEntryAtItsDrawnSize) {
    const auto bytes = test::ReadFileBytes(kGame / GetParam().file);
    ASSERT_FALSE(bytes.empty()) << "missing " << GetParam().file;
    int expected = 0;
    for (const EntryRun& run : GetParam().entries) expected += run.count;
    // Does not stop the test, so with a wrong count the walk below still shows which entry is off.
    EXPECT_EQ(test::PackEntryCount(bytes), expected);
    // Keeps counting across the runs, while i starts again in each. In Graves.dat the first run is
    // entry 0 and the second is entry 1.
    int entry = 0;
    for (const EntryRun& run : GetParam().entries)
        for (int i = 0; i < run.count; ++i, ++entry) {
            const auto data = test::PackEntry(bytes, entry);
            // Must stop the test here, because the next line dereferences data; the same goes for
            // size below.
            ASSERT_TRUE(data) << "entry " << entry << " points outside the pack";
            const auto size = test::PictureSize(*data);
            ASSERT_TRUE(size) << "entry " << entry << " is not a PNG or JPEG";
            if (run.width > 0) {
                EXPECT_EQ(*size, (test::Size{run.width, run.height})) << "entry " << entry;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Packs, GamePack, testing::ValuesIn(Packs()),
                         [](const testing::TestParamInfo<PackCase>& p) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so folder and extension are dropped: data/Hero.dat becomes
                             // Hero. Two packs with the same stem would clash.
                             std::string name = std::filesystem::path(p.param.file).stem().string();
                             return name;
                         });

// Like EntryRun, but for a picture in a file of its own. The cursor uses 0 x 0 and only has to be
// a readable picture.
struct PictureCase {
    const char* file;
    int width, height;  // 0: the size is not checked here
};

class GamePicture : public testing::TestWithParam<PictureCase> {};

TEST_P(GamePicture, ExistsAtItsDrawnSize) {
    const auto bytes = test::ReadFileBytes(kGame / GetParam().file);
    // An existing but empty file ends here too, with the same message.
    ASSERT_FALSE(bytes.empty()) << "missing " << GetParam().file;
    const auto size = test::PictureSize(bytes);
    ASSERT_TRUE(size) << GetParam().file << " is not a PNG or JPEG";
    if (GetParam().width > 0) {
        EXPECT_EQ(*size, (test::Size{GetParam().width, GetParam().height}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GamePicture,
    testing::Values(PictureCase{"data/loading.jpg", 800, 600}, PictureCase{"data/GameOver.png", 793, 425},
                    PictureCase{"data/splash.png", 800, 600}, PictureCase{"data/cursor.png", 0, 0},
                    PictureCase{"data/Over1.png", 323, 241}, PictureCase{"data/Over2.png", 323, 241},
                    PictureCase{"data/Over3.png", 323, 241}, PictureCase{"data/Over4.png", 323, 241},
                    PictureCase{"data/Over5.png", 350, 250}));

// Covers presence and a size above zero. What the sounds and fonts contain is tested on the
// generator's output in the audio and font tests.
class GameFile : public testing::TestWithParam<const char*> {};

TEST_P(GameFile, ExistsAndIsNotEmpty) {
    const auto path = kGame / GetParam();
    // Comes before file_size, which throws if the path does not exist. Where the file system tells
    // case apart, names such as AMMO.wav must match exactly.
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing " << GetParam();
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SoundsAndFonts, GameFile,
    testing::Values("data/_fontw/Lezvie KK.wid", "data/_fontg/DS CenturyCapitals.wid", "sound/AMMO.wav",
                    "sound/HPPlus.wav", "sound/HugeHPPlus.wav", "sound/LifePlus.wav", "sound/btn_clk.wav",
                    "sound/cord.wav", "sound/damage.wav", "sound/hero_die.wav", "sound/hero_jump.wav",
                    "sound/kol.wav", "sound/kol_hit.wav", "sound/money.wav", "sound/monster_step.wav",
                    "sound/skelet_die.wav", "sound/skelet_hit.wav", "sound/step.wav", "sound/supercord.wav",
                    "sound/witch_die.wav", "sound/witch_hit.wav", "sound/zombie_die.wav",
                    "sound/zombie_hit.wav", "sound/game_over.wav", "sound/level_complete.wav",
                    "sound/mainmenuchg.WAV", "sound/musgame.wav", "sound/musmenu.wav", "sound/out_time.wav"));

TEST(QuadMesh, IsTheSquareOfOnePointSixUnits) {
    const auto bytes = test::ReadFileBytes(kGame / "data/sprite.x");
    const std::string text(bytes.begin(), bytes.end());
    // Compared as a whole, so even a changed space fails. The corners lie at -0.8 and 0.8, giving
    // the side of 1.6, and triangles 0,1,2 and 0,2,3 share a diagonal. Texture coordinate 0,0
    // belongs to the top left corner.
    EXPECT_EQ(text,
              "xof 0303txt 0032\nMesh Quad {\n 4;\n -0.8;0.8;0.0;,\n 0.8;0.8;0.0;,\n 0.8;-0.8;0.0;,\n"
              " -0.8;-0.8;0.0;;\n 2;\n 3;0,1,2;,\n 3;0,2,3;;\n MeshTextureCoords {\n  4;\n  0.0;0.0;,\n"
              "  1.0;0.0;,\n  1.0;1.0;,\n  0.0;1.0;;\n }\n}\n");
}

TEST(ParticleClot, IsAnUncompressed32BitDdsOfASoftWhiteBlob) {
    const auto b = test::ReadFileBytes(kGame / "data/particle_clot.dds");
    // 4 bytes of magic and a 124-byte header make 128, and 64 * 64 pixels of 4 bytes add 16384.
    // The test stops on any other size because the reads below do not check bounds.
    ASSERT_EQ(b.size(), 128u + 64 * 64 * 4);
    auto u32 = [&](std::size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
    };
    EXPECT_EQ(u32(0), 0x20534444u);  // "DDS "
    EXPECT_EQ(u32(4), 124u);
    EXPECT_EQ(u32(12), 64u);    // height
    EXPECT_EQ(u32(16), 64u);    // width
    EXPECT_EQ(u32(28), 0u);     // no mipmaps
    EXPECT_EQ(u32(80), 0x41u);  // DDPF_RGB | DDPF_ALPHAPIXELS
    EXPECT_EQ(u32(88), 32u);
    // The four masks place alpha in the top byte of the little-endian word, so the bytes lie in
    // the file as blue, green, red, alpha, and a shift by 24 below yields alpha.
    EXPECT_EQ(u32(92), 0x00ff0000u);
    EXPECT_EQ(u32(96), 0x0000ff00u);
    EXPECT_EQ(u32(100), 0x000000ffu);
    EXPECT_EQ(u32(104), 0xff000000u);
    // Rows follow each other without padding: pixel (32, 32) is number 32 * 64 + 32 = 2080, at
    // byte 128 + 8320 = 8448.
    const auto pixel = [&](int x, int y) { return u32(128 + std::size_t(y * 64 + x) * 4); };
    EXPECT_EQ(pixel(32, 32) & 0x00ffffffu, 0x00ffffffu);  // white
    EXPECT_GT(pixel(32, 32) >> 24, 240u);                 // solid in the middle
    EXPECT_EQ(pixel(0, 0) >> 24, 0u);                     // clear in the corners
    EXPECT_GT(pixel(32, 32) >> 24, pixel(44, 32) >> 24);  // fading outwards
}

}  // namespace
}  // namespace gw::assetgen
