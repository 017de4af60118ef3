// The actor module's pack writer refuses pictures the game would misdraw.
#include <gtest/gtest.h>

#include "actors/pack_writer.h"
#include "test_images.h"

namespace gw::assetgen {
namespace {

// Feeds blank pictures to a PackWriter and checks which calls it refuses and what reaches the
// AssetSet. The entry count is fixed in the constructor, Set fills one entry by index, and AddTo
// hands over the finished pack as one file plus a labelled picture per entry. The tests look at
// sizes, indices and labels but not at pixels, so the pictures are fully transparent and carry no
// label of their own.
PictureRecord Blank(int w, int h) {
    return {"", w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 0)};
}

TEST(PackWriter, WritesEveryEntryLabelledWithPackAndIndex) {
    AssetSet set;
    PackWriter pack("Test.dat", 2);
    // Entry 1 is set before entry 0, so the sizes below show that the index decides an entry's
    // place, not the order of the calls.
    pack.Set(1, Blank(3, 2), 3, 2);
    pack.Set(0, Blank(5, 4), 5, 4);
    pack.AddTo(set);
    ASSERT_EQ(set.files.size(), 1u);
    EXPECT_EQ(set.files[0].path, "data/Test.dat");
    const auto first = test::PackEntry(set.files[0].bytes, 0),
               second = test::PackEntry(set.files[0].bytes, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(test::PictureSize(*first), (test::Size{5, 4}));
    EXPECT_EQ(test::PictureSize(*second), (test::Size{3, 2}));
    ASSERT_EQ(set.pictures.size(), 2u);
    EXPECT_EQ(set.pictures[0].label, "Test.dat #0");
    EXPECT_EQ(set.pictures[1].label, "Test.dat #1");
}

TEST(PackWriter, RefusesAPictureNotDrawnAtItsShownSize) {
    PackWriter pack("Test.dat", 1);
    // The picture is one row taller than it is shown, the smallest mismatch there can be.
    EXPECT_THROW(pack.Set(0, Blank(97, 124), 97, 123), std::runtime_error);
}

TEST(PackWriter, RefusesAnEntryOutsideThePackOrSetTwice) {
    PackWriter pack("Test.dat", 2);
    EXPECT_THROW(pack.Set(2, Blank(1, 1), 1, 1), std::runtime_error);
    EXPECT_THROW(pack.Set(-1, Blank(1, 1), 1, 1), std::runtime_error);
    pack.Set(0, Blank(1, 1), 1, 1);
    EXPECT_THROW(pack.Set(0, Blank(1, 1), 1, 1), std::runtime_error);
}

TEST(PackWriter, RefusesToFinishWithAnEntryMissing) {
    AssetSet set;
    PackWriter pack("Test.dat", 3);
    pack.Set(0, Blank(1, 1), 1, 1);
    pack.Set(2, Blank(1, 1), 1, 1);
    EXPECT_THROW(pack.AddTo(set), std::runtime_error);
    // A refused pack must leave the set without a file.
    EXPECT_TRUE(set.files.empty());
}

}  // namespace
}  // namespace gw::assetgen
