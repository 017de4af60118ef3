// Collects the pictures of one texture pack, entry by entry, and hands the
// finished pack and its pictures to the asset set.
#pragma once

#include <string>
#include <vector>

#include "common/asset_set.h"

namespace gw::assetgen {

class PackWriter {
public:
    // name is the pack's file name in data/, e.g. "Hero.dat".
    PackWriter(std::string name, int entryCount);

    // Encodes the picture as PNG for the entry; throws if the entry is out of
    // range, already set, or the picture is not the size the game draws it at.
    void Set(int entry, PictureRecord picture, int width, int height);

    // Throws unless every entry is set.
    void AddTo(AssetSet& out);

private:
    std::string name_;
    std::vector<PictureRecord> pictures_;
    std::vector<std::vector<std::uint8_t>> encoded_;
};

}  // namespace gw::assetgen
