/*
 * Feeds small files built in memory to the readers for meshes, WAV sound, PNG and JPEG sizes, DDS
 * pictures and fonts, and checks both the values read and the refusals. A refused file gives a
 * result that tests false, so the tests assert the result before they look inside it. Many damaged
 * inputs are a good file cut short or with one byte changed, which ties the refusal to that
 * damage. The last test lays out text from a hand-filled font.
 */
#include <gtest/gtest.h>

#include "engine/core/dds_file.h"
#include "engine/core/font_format.h"
#include "engine/core/image_probe.h"
#include "engine/core/mesh_file.h"
#include "engine/core/wav_file.h"
#include "tests/support/test_files.h"

namespace gw::test {
namespace {

TEST(MeshFile, ReadsTheQuadExtentAndTextureWindow) {
    auto q = ParseMeshFile(QuadMeshText());
    ASSERT_TRUE(q);
    EXPECT_FLOAT_EQ(q->minX, -0.8f);
    EXPECT_FLOAT_EQ(q->maxX, 0.8f);
    EXPECT_FLOAT_EQ(q->minY, -0.8f);
    EXPECT_FLOAT_EQ(q->maxY, 0.8f);
    EXPECT_FLOAT_EQ(q->u1, 1.0f);
}

TEST(MeshFile, RejectsDamagedText) {
    const std::string good = QuadMeshText();
    const std::string cases[] = {
        "",
        "Mesh Quad { 4; }",                                                  // no header
        "xof 0303txt 0032\n",                                                // no mesh
        "xof 0303txt 0032\nMesh Quad {\n 4;\n 0;0;0;,\n }",                  // too few vertices
        "xof 0303txt 0032\nMesh Q {\n 3;\n 0;0;0;,\n 0;0;0;,\n 0;0;0;;\n}",  // no extent
        good.substr(0, good.size() / 2),
    };
    for (const auto& text : cases) EXPECT_FALSE(ParseMeshFile(text)) << text;
}

TEST(WavFile, AcceptsPcmAndTellsItsLength) {
    auto info = ParseWav(MakeWav(0.5, 2));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 2);
    EXPECT_NEAR(info->Seconds(), 0.5, 1e-6);
}

TEST(WavFile, RejectsCutOrForeignFiles) {
    Bytes wav = MakeWav(0.1);
    Bytes cut(wav.begin(), wav.begin() + 60);
    Bytes notPcm = wav;
    // In the plain RIFF layout byte 20 is the low byte of the format tag, where 1 means PCM.
    notPcm[20] = 3;  // float samples
    for (const Bytes& b : {Bytes{}, cut, notPcm, MakePng(2, 2)}) EXPECT_FALSE(ParseWav(b));
}

// A long sound's length from its first bytes: the same as from the whole
// file, and nothing when the file is shorter than its header says.
TEST(WavFile, TheHeadOfAFileTellsWhatTheWholeDoes) {
    const Bytes wav = MakeWav(0.5, 2);
    const std::span<const std::uint8_t> head(wav.data(), 64);
    const auto whole = ParseWav(wav);
    // The head cannot tell how long the file is, so the true size goes in beside it; one byte less
    // no longer covers the data the header promises.
    const auto fromHead = ParseWavHead(head, wav.size());
    ASSERT_TRUE(whole && fromHead);
    EXPECT_EQ(fromHead->dataBytes, whole->dataBytes);
    EXPECT_FALSE(ParseWavHead(head, wav.size() - 1));
    // Thirty bytes end before the data chunk's header, at byte 36 in the plain layout, so no
    // length can be read.
    EXPECT_FALSE(ParseWavHead(std::span(wav.data(), 30), wav.size()));
}

TEST(ImageProbe, ReadsPngAndJpegSizes) {
    auto png = ProbeImageSize(MakePng(7, 3));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 7);
    EXPECT_EQ(png->height, 3);
    // A JPEG header: SOI, an APP0 segment, then SOF0 with 600 x 800.
    Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
               0xC0, 0x00, 0x11, 0x08, 0x02, 0x58, 0x03, 0x20, 0x03};
    // The APP0 length of 4 counts its own two bytes, so the next marker follows after two more.
    // SOF0 gives the height first: 0x0258 is 600, 0x0320 is 800.
    auto j = ProbeImageSize(jpeg);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->width, 800);
    EXPECT_EQ(j->height, 600);
    // Ten bytes end just after the SOF0 marker, before the size.
    Bytes truncated(jpeg.begin(), jpeg.begin() + 10);
    EXPECT_FALSE(ProbeImageSize(truncated));
    EXPECT_FALSE(ProbeImageSize(Bytes{'G', 'I', 'F'}));
}

TEST(DdsFile, ReadsUncompressedArgbAndRejectsCompressed) {
    Bytes dds = MakeDds(1, 1, 0x80102030u);  // A 0x80, R 0x10, G 0x20, B 0x30
    auto image = ParseDds(dds);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0x80}));
    Bytes compressed = dds;
    // Byte 80 is the low byte of the pixel format flags.
    compressed[80] = 0x04;  // FourCC
    EXPECT_FALSE(ParseDds(compressed));
    // Magic and header take 128 bytes, so this keeps two of the pixel's four.
    Bytes cut(dds.begin(), dds.begin() + 130);
    EXPECT_FALSE(ParseDds(cut));
}

TEST(FontFile, RoundTripsAndRejectsDamage) {
    FontFile f;
    f.lineHeightPx = 32;
    f.unitsPerPx = 0.03f;
    f.baselinePx = 25;
    f.firstCode = 48;
    f.glyphs = {{1, 2, 3, 4, -1, 5, 6}, {7, 8, 9, 10, 0, 0, 11}};
    f.png = MakePng(2, 2);
    Bytes bytes = SerializeFontFile(f);
    auto back = ParseFontFile(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->glyphs.size(), 2u);
    EXPECT_EQ(back->glyphs[0].offsetX, -1);
    // Code 48 is '0', so '1' is the second glyph and '2' lies past the end.
    EXPECT_EQ(back->glyph('1')->advance, 11);
    EXPECT_EQ(back->glyph('2'), nullptr);
    EXPECT_EQ(back->png, f.png);
    EXPECT_FALSE(ParseFontFile(Bytes(bytes.begin(), bytes.end() - 1)));
    Bytes wrongMagic = bytes;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(ParseFontFile(wrongMagic));
}

TEST(FontLayout, AdvancesByGlyphAndFactorAndCentres) {
    FontFile f;
    f.lineHeightPx = 10;
    f.unitsPerPx = 0.1f;
    f.firstCode = 'A';
    f.glyphs = {{0, 0, 8, 10, 1, 0, 10}};  // 'A': 1 unit advance at scale 1
    std::vector<GlyphQuad> quads;
    // The extra gap goes between glyphs but not after the last: 3 + 2 * 0.5 = 4.
    float w = LayoutText(f, "AAA", 2, 0, 1, 1, 0.5f, false, &quads);
    EXPECT_FLOAT_EQ(w, 3 * 1.0f + 2 * 0.5f);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].left, 2 + 1.5f + 0.1f);
    EXPECT_FLOAT_EQ(quads[0].top, 0.5f) << "the position is the line's vertical centre";
    quads.clear();
    LayoutText(f, "AAA", 0, 0, 2, 2, 0.5f, true, &quads);
    // At scale 2 the gap doubles too, so the width is 8; centring starts the line at -4 and the
    // glyph's own offset adds 0.2.
    EXPECT_FLOAT_EQ(quads[0].left, -(3 * 2.0f + 2 * 1.0f) / 2 + 0.2f);
}

}  // namespace
}  // namespace gw::test
