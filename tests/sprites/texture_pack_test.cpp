/*
 * Checks how single entries are read out of a pack file and turned into textures or blobs. A pack
 * begins with 8-byte index pairs, a little-endian offset and then a size, so the pair of entry n
 * sits at byte 8 * n and its offset counts from the start of the file. The tests build packs byte
 * by byte, write them to the data folder and load them by index, then ask for one frame to see
 * whether a texture has a picture. A refused entry shows as texture 0, an unchanged count of live
 * textures and an untouched blob.
 */
#include "sprites/texture_pack.h"

#include "sprites/mesh_sprite.h"
#include "tests/alloc/allocation_counter.h"
#include "tests/sprites/sprite_fixture.h"

namespace gw::test {
namespace {

// Proves that the counter notices an 8 MiB vector; if it saw nothing, the upper limit in the
// damaged-pack test would hold for any reader.
TEST(AllocationWatchCheck, SeesALargeAllocation) {
    AllocationCounter watch;
    std::vector<std::uint8_t> big(std::size_t(8) << 20);
    EXPECT_GE(watch.Largest(), big.size());
}

// Writes the low byte first, so 80 becomes 50 00 00 00 in hex; a buffer that is too short grows
// with zeros to at + 4.
void PutLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

class TexturePack : public SpriteTest {
protected:
    // Draws the texture on a quad: true when the engine has a picture for it.
    bool Draws(std::int32_t texture) {
        TMeshSprite probe = TMeshSprite::CreateBare(engine, 0);
        engine.iMeshTextureSet(probe.Mesh, texture);
        probe.Show();
        // The frame must hold exactly one item, so another visible sprite would turn the answer to
        // false too.
        return Frame().size() == 1;
    }
};

// Ten index pairs; only those at offsets 0 and 72 lead anywhere, so entries
// 0 and 9 can only be found through them.
TEST_F(TexturePack, EntriesZeroAndNineAreFoundThroughTheirPairs) {
    const Bytes first = MakePng(3, 1), last = MakePng(1, 5);
    // The filler makes each unset pair read 0xEEEEEEEE for offset and size, far past the end, so
    // entry 4 has to come back empty.
    Bytes pack(80, 0xEE);
    PutLe32(pack, 0, 80);
    PutLe32(pack, 4, std::uint32_t(first.size()));
    PutLe32(pack, 72, std::uint32_t(80 + first.size()));
    PutLe32(pack, 76, std::uint32_t(last.size()));
    pack.insert(pack.end(), first.begin(), first.end());
    pack.insert(pack.end(), last.begin(), last.end());
    WriteData("Ten.dat", pack);

    EXPECT_EQ(ReadPackEntry(paths, "data\\Ten.dat", 0), first);
    EXPECT_EQ(ReadPackEntry(paths, "data\\Ten.dat", 9), last);
    EXPECT_TRUE(ReadPackEntry(paths, "data\\Ten.dat", 4).empty());

    const std::int32_t t0 = LoadPackTexture(engine, paths, "data\\Ten.dat", 0, 1001601);
    const std::int32_t t9 = LoadPackTexture(engine, paths, "data\\Ten.dat", 9, 1001610);
    EXPECT_TRUE(Draws(t0));
    EXPECT_TRUE(Draws(t9));

    TBlob blob;
    LoadPackBlob(paths, blob, 9, "data\\Ten.dat");
    EXPECT_EQ(blob.bytes, last);
}

TEST_F(TexturePack, IndexSixtyFiveThousandFiveHundredThirtyFiveIsRead) {
    const Bytes png = MakePng(2, 2);
    // These are 524280 and 524288: a pair position cut to 16 bits would be 65528, where the pack
    // holds zeros and no picture.
    const std::size_t pairAt = 8 * 65535, dataAt = pairAt + 8;
    Bytes pack(dataAt, 0);
    PutLe32(pack, pairAt, std::uint32_t(dataAt));
    PutLe32(pack, pairAt + 4, std::uint32_t(png.size()));
    pack.insert(pack.end(), png.begin(), png.end());
    WriteData("Big.dat", pack);

    const std::int32_t t = LoadPackTexture(engine, paths, "data\\Big.dat", 65535, 1002000);
    EXPECT_NE(t, 0);
    EXPECT_TRUE(Draws(t));
}

TEST_F(TexturePack, MissingPackGivesNoTextureAndLeavesTheBlob) {
    const int before = LiveTextures();
    EXPECT_EQ(LoadPackTexture(engine, paths, "data\\Nowhere.dat", 0, 1000005), 0);
    EXPECT_EQ(LiveTextures(), before);

    TBlob empty;
    LoadPackBlob(paths, empty, 0, "data\\Nowhere.dat");
    EXPECT_TRUE(empty.empty());
    TBlob kept;
    kept.bytes = {1, 2, 3};
    LoadPackBlob(paths, kept, 0, "data\\Nowhere.dat");
    EXPECT_EQ(kept.bytes, (Bytes{1, 2, 3}));

    // A sprite made from it exists and shows nothing.
    TMeshSprite s =
        TMeshSprite::CreateFromPack(engine, paths, "data\\Nowhere.dat", 0, 1000005, 800, 600, 0, 0, 0, false);
    s.Show();
    EXPECT_NE(s.Mesh, 0);
    EXPECT_EQ(s.Texture, 0);
    EXPECT_TRUE(Frame().empty());
}

// Damaged packs: the entry is refused without reading or allocating more
// than the file holds.
struct DamagedCase {
    const char* name;
    std::uint32_t offset, size;  // the pair of entry 0
    std::int32_t index;          // the entry asked for
};

class DamagedPack : public TexturePack, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPack, GivesNothingWithoutALargeAllocation) {
    const DamagedCase& c = GetParam();
    Bytes pack;
    PutLe32(pack, 0, c.offset);
    PutLe32(pack, 4, c.size);
    const Bytes png = MakePng(1, 1);
    pack.insert(pack.end(), png.begin(), png.end());
    WriteData("Bad.dat", pack);
    const int before = LiveTextures();

    // Starts at -1 so that the 0 expected below can come only from the call.
    std::int32_t texture = -1;
    TBlob blob;
    blob.bytes = {9};
    std::size_t largest = 0;
    {
        AllocationCounter watch;  // the largest single allocation shows what the reader asked for
        texture =
            LoadPackTexture(engine, paths, "data\\Bad.dat", static_cast<std::uint16_t>(c.index), 1001800);
        LoadPackBlob(paths, blob, c.index, "data\\Bad.dat");
        // Read inside the scope, before the checks below can allocate.
        largest = watch.Largest();
    }
    EXPECT_EQ(texture, 0);
    EXPECT_EQ(LiveTextures(), before);
    EXPECT_EQ(blob.bytes, Bytes{9});
    EXPECT_LT(largest, std::size_t(1) << 20);
}

// Entry 40 would have its pair at byte 320. The PNG starts at byte 8, so the next two cases join a
// good offset with too large a size. In the last, 0x7FFFFFF0 + 16 is 0x80000000, which a signed
// 32-bit sum cannot hold.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPack,
                         ::testing::Values(DamagedCase{"PairPastTheEnd", 8, 69, 40},
                                           DamagedCase{"AbsurdSize", 8, 0xFFFFFFF0u, 0},
                                           DamagedCase{"DataRunsPastTheEnd", 8, 1000, 0},
                                           DamagedCase{"OffsetPastTheEnd", 0x7FFFFFF0u, 16, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A repeated id must give a second texture with its own handle, as each is destroyed separately.
TEST_F(TexturePack, SameEntryTwiceWithTheSameIdIsUsableBothTimes) {
    WriteData("Hero.dat", MakePack({MakePng(2, 2), MakePng(4, 4)}));
    const std::int32_t a = LoadPackTexture(engine, paths, "data\\Hero.dat", 1, 1001001);
    const std::int32_t b = LoadPackTexture(engine, paths, "data\\Hero.dat", 1, 1001001);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Draws(a));
    engine.iTextureDestroy(a);
    EXPECT_TRUE(Draws(b));  // the first one's end leaves the second whole
}

}  // namespace
}  // namespace gw::test
