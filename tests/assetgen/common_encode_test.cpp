// The pack writer, the PNG/JPEG encoders and the canvas, checked against the
// tests' own readers.
#include <cairo.h>
#include <gtest/gtest.h>

#include "common/canvas.h"
#include "common/encode.h"
#include "test_images.h"

namespace gw::assetgen {
namespace {

// Builds packs, encodes pictures and paints a canvas, then checks the results with the readers in
// test_images.h. The pack tests also read offset and size pairs directly through LittleEndianAt,
// which pins the byte layout itself and not just agreement between a writer and a reader.
// TenEntries gives each entry its own length and fill byte, so data taken from the wrong place
// cannot match.
std::vector<std::vector<std::uint8_t>> TenEntries() {
    std::vector<std::vector<std::uint8_t>> entries;
    for (int i = 0; i < 10; ++i) {
        // Different lengths, one of them empty, each filled with its own index.
        const std::size_t length = i == 4 ? 0 : std::size_t(5 + i * 13);
        entries.emplace_back(length, std::uint8_t(0xa0 + i));
    }
    return entries;
}

std::uint32_t LittleEndianAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened first because as an int a value of 0x80 or more would shift into the
    // sign bit. The caller must make sure that four bytes exist at this offset.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(BuildPack, FirstEntryIsFoundThroughThePairAtOffsetZero) {
    const auto entries = TenEntries();
    const auto pack = BuildPack(entries);
    EXPECT_EQ(LittleEndianAt(pack, 0), 80u);  // data starts right after ten pairs
    EXPECT_EQ(LittleEndianAt(pack, 4), entries[0].size());
    EXPECT_EQ(test::PackEntry(pack, 0), entries[0]);
}

TEST(BuildPack, NinthEntryIsFoundThroughThePairAtOffset72) {
    const auto entries = TenEntries();
    const auto pack = BuildPack(entries);
    // A pair is 8 bytes, offset then size, so the pair of entry 9 starts at 9 * 8 = 72.
    const std::uint32_t offset = LittleEndianAt(pack, 72), size = LittleEndianAt(pack, 76);
    ASSERT_EQ(size, entries[9].size());
    // Stops the test before the line below builds iterators past the end of the pack.
    ASSERT_LE(offset + size, pack.size());
    EXPECT_EQ(std::vector<std::uint8_t>(pack.begin() + offset, pack.begin() + offset + size), entries[9]);
    EXPECT_EQ(offset + size, pack.size());  // the last entry ends the file
}

TEST(BuildPack, EveryEntryReadsBackIncludingAnEmptyOne) {
    const auto entries = TenEntries();
    const auto pack = BuildPack(entries);
    EXPECT_EQ(test::PackEntryCount(pack), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(test::PackEntry(pack, i), entries[std::size_t(i)]) << "entry " << i;
}

TEST(BuildPack, NoEntriesGiveAnEmptyFile) {
    EXPECT_TRUE(BuildPack({}).empty());
}

// Red follows the column and green the row, so shifted or swapped pixels show. Alpha is x * y, so
// the first row and column are fully transparent yet still have colour.
PictureRecord Gradient(int w, int h) {
    PictureRecord p{"gradient", w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.rgba.insert(p.rgba.end(),
                          {std::uint8_t(x * 7), std::uint8_t(y * 11), 200, std::uint8_t(x * y % 256)});
    return p;
}

TEST(Png, KeepsSizeAndStraightAlphaPixels) {
    const PictureRecord picture = Gradient(37, 23);
    const auto png = EncodePng(picture);
    EXPECT_EQ(test::PictureSize(png), (test::Size{37, 23}));
    const auto decoded = test::DecodePng(png);
    ASSERT_TRUE(decoded);
    // Exact equality covers the pixels with alpha 0 too, whose colour would be lost if it were
    // multiplied by alpha on the way.
    EXPECT_EQ(decoded->rgba, picture.rgba);
}

TEST(Png, SamePictureGivesSameBytes) {
    EXPECT_EQ(EncodePng(Gradient(16, 9)), EncodePng(Gradient(16, 9)));
}

TEST(Png, RefusesInconsistentPixels) {
    PictureRecord bad = Gradient(8, 8);
    bad.rgba.pop_back();
    EXPECT_THROW(EncodePng(bad), std::runtime_error);
}

TEST(Jpeg, HasThePictureSize) {
    const auto jpeg = EncodeJpeg(Gradient(800, 600), 90);
    // Only the size is compared, since JPEG is lossy and stores no alpha.
    EXPECT_EQ(test::PictureSize(jpeg), (test::Size{800, 600}));
}

TEST(Canvas, FinishGivesStraightAlpha) {
    Canvas canvas(4, 2);
    cairo_set_source_rgba(canvas.cr(), 1.0, 0.0, 0.5, 0.5);
    cairo_paint(canvas.cr());
    const PictureRecord p = canvas.Finish("half red");
    ASSERT_EQ(p.rgba.size(), 4u * 2 * 4);
    EXPECT_EQ(p.rgba[0], 255);
    EXPECT_EQ(p.rgba[1], 0);
    // Cairo stores colour multiplied by alpha: blue becomes about 0.5 * 0.5 * 255 = 64 and must be
    // divided back to about 128. One step of the stored value is worth two here, hence the wider
    // tolerance.
    EXPECT_NEAR(p.rgba[2], 128, 2);
    EXPECT_NEAR(p.rgba[3], 128, 1);
    EXPECT_EQ(p.label, "half red");
}

}  // namespace
}  // namespace gw::assetgen
