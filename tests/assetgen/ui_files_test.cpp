// The interface pictures in the generated game folder: every pack the menus
// and the HUD load holds its entries, and every picture has the size its quad
// is drawn at, so the renderer copies it unscaled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef GW_GAME_DIR
#error "GW_GAME_DIR must name the generated game folder"
#endif

namespace {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Lets a failed comparison print sizes as "800x600".
std::ostream& operator<<(std::ostream& os, const Size& s) {
    return os << s.width << "x" << s.height;
}

// A file that cannot be opened gives an empty vector rather than an error. The tests catch that
// through their first size or picture check.
std::vector<std::uint8_t> ReadGameFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(GW_GAME_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its integers with the high byte first, while the pack table stores the low byte
// first, hence the two readers. Both need four readable bytes at p.
std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t Little32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// Size of an RGBA PNG (colour type 6), nothing for anything else.
std::optional<Size> RgbaPngSize(const std::uint8_t* p, std::size_t n) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes hold the signature (8) and the whole IHDR chunk: length (4), type (4), data (13)
    // and checksum (4). The length test comes first, so a short or empty buffer is never read.
    if (n < 33 || !std::equal(kSignature, kSignature + 8, p) || std::string(p + 12, p + 16) != "IHDR")
        return {};
    // Byte 24 is the bit depth and byte 25 the colour type, so a 16-bit RGBA picture is refused
    // too.
    if (p[24] != 8 || p[25] != 6) return {};
    return Size{static_cast<int>(Big32(p + 16)), static_cast<int>(Big32(p + 20))};
}

// Size from a JPEG's start-of-frame segment.
std::optional<Size> JpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return {};
    std::size_t i = 2;
    // Each round reads as far as i + 8. A file that ends before a frame header leaves the loop and
    // gives no size.
    while (i + 9 < b.size()) {
        if (b[i] != 0xff) return {};
        const std::uint8_t marker = b[i + 1];
        const std::size_t length = (std::size_t{b[i + 2]} << 8) | b[i + 3];
        // These markers begin a frame header. Its height is at i + 5 and its width at i + 7, so
        // the two are swapped into Size's order.
        if (marker >= 0xc0 && marker <= 0xc3)
            return Size{(b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6]};
        // The segment length includes its own two bytes, and the extra 2 steps over the marker.
        i += 2 + length;
    }
    return {};
}

// A run of neighbouring entries of one size. Both ends are inclusive: {12, 15} covers four
// entries.
struct EntryRange {
    int first, last;
    Size size;
};

// The ranges in sizes should together cover 0 to entries - 1 without gaps, because only entries
// inside a range are looked at. A change to entries therefore needs a matching change to the
// ranges.
struct PackCase {
    const char* file;
    int entries;
    std::vector<EntryRange> sizes;
};

const std::vector<PackCase> kPacks = {
    {"data/Background.dat",
     4,
     {{0, 0, {115, 100}}, {1, 1, {304, 92}}, {2, 2, {212, 47}}, {3, 3, {800, 600}}}},
    {"data/MainMenu.dat", 16, {{0, 11, {366, 133}}, {12, 15, {256, 128}}}},
    {"data/Forms.dat",
     56,
     {{0, 2, {500, 400}},
      {3, 3, {512, 256}},
      {4, 7, {200, 100}},
      {8, 11, {200, 50}},
      {12, 15, {100, 50}},
      {16, 19, {300, 200}},
      {20, 23, {250, 150}},
      {24, 29, {300, 200}},
      {30, 37, {200, 100}},
      {38, 42, {400, 100}},
      {43, 47, {450, 80}},
      {48, 51, {200, 100}},
      {52, 53, {450, 80}},
      {54, 54, {500, 400}},
      {55, 55, {450, 200}}}},
    {"data/Interface.dat", 6, {{0, 0, {814, 110}}, {1, 5, {61, 63}}}},
    {"data/Lifes.dat", 3, {{0, 2, {100, 100}}}},
    {"data/Numbers.dat", 10, {{0, 9, {25, 25}}}},
    {"data/ProgressBar.dat", 10, {{0, 9, {465, 57}}}},
};

// GoogleTest finds this overload by argument lookup and names the pack by its file when it prints
// a parameter.
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.file;
}

class InterfacePackTest : public testing::TestWithParam<PackCase> {};

TEST_P(InterfacePackTest, EveryEntryIsAnRgbaPngOfItsDrawnSize) {
    const PackCase& pack = GetParam();
    const auto bytes = ReadGameFile(pack.file);
    // The whole table must be present before any offset is read from it; for 56 entries that is
    // 448 bytes. ASSERT leaves the test here, so a missing file ends as a failure and not as a
    // read out of bounds.
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(pack.entries) * 8) << pack.file;
    // The index is followed directly by the first entry's data: the pack has
    // exactly the entries the game loads.
    EXPECT_EQ(Little32(bytes.data()), static_cast<std::uint32_t>(pack.entries) * 8) << pack.file;
    for (const auto& range : pack.sizes) {
        for (int i = range.first; i <= range.last; ++i) {
            const std::uint32_t offset = Little32(bytes.data() + 8 * i),
                                size = Little32(bytes.data() + 8 * i + 4);
            // The offset is widened first, since a 32-bit sum could wrap to a small number and
            // pass. Only after this check may the entry's bytes be touched.
            ASSERT_LE(std::uint64_t{offset} + size, bytes.size()) << pack.file << " #" << i;
            const auto picture = RgbaPngSize(bytes.data() + offset, size);
            // Has to stop the test, because the next line dereferences the optional.
            ASSERT_TRUE(picture.has_value()) << pack.file << " #" << i << " is not an RGBA PNG";
            EXPECT_EQ(*picture, range.size) << pack.file << " #" << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, InterfacePackTest, testing::ValuesIn(kPacks),
                         [](const testing::TestParamInfo<PackCase>& c) {
                             // The stem turns "data/Background.dat" into "Background". GoogleTest
                             // accepts only letters, digits and underscores in these names and
                             // wants them unique, so two packs with the same stem would clash.
                             return std::filesystem::path(c.param.file).stem().string();
                         });

struct FileCase {
    const char* file;
    Size size;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.file;
}

class InterfacePngTest : public testing::TestWithParam<FileCase> {};

// A missing file arrives here with size 0, which RgbaPngSize rejects before it touches the
// pointer.
TEST_P(InterfacePngTest, IsAnRgbaPngOfItsDrawnSize) {
    const auto bytes = ReadGameFile(GetParam().file);
    const auto picture = RgbaPngSize(bytes.data(), bytes.size());
    ASSERT_TRUE(picture.has_value()) << GetParam().file;
    EXPECT_EQ(*picture, GetParam().size) << GetParam().file;
}

// Unlike the pack entries, these pictures are files of their own, so one size for each file is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Files, InterfacePngTest,
    testing::Values(FileCase{"data/GameOver.png", {793, 425}}, FileCase{"data/cursor.png", {64, 64}},
                    FileCase{"data/Over1.png", {323, 241}}, FileCase{"data/Over2.png", {323, 241}},
                    FileCase{"data/Over3.png", {323, 241}}, FileCase{"data/Over4.png", {323, 241}},
                    FileCase{"data/Over5.png", {350, 250}}),
    [](const testing::TestParamInfo<FileCase>& c) {
        return std::filesystem::path(c.param.file).stem().string();
    });

TEST(InterfaceLoadingScreen, IsAJpegCoveringTheScreen) {
    // The size comes from the frame header alone; the picture data is not decoded.
    const auto size = JpegSize(ReadGameFile("data/loading.jpg"));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, (Size{800, 600}));
}

}  // namespace
