/*
 * Gathers a pack's pictures in two parallel lists, one of PNG bytes and one of the pictures
 * themselves, both indexed by entry. Set fills a slot once, in any order, and AddTo checks that
 * none is missing before it hands over both lists.
 */
#include "actors/pack_writer.h"

#include <stdexcept>

#include "common/encode.h"

namespace gw::assetgen {

PackWriter::PackWriter(std::string name, int entryCount)
    : name_(std::move(name)),
      pictures_(static_cast<std::size_t>(entryCount)),
      encoded_(static_cast<std::size_t>(entryCount)) {}

void PackWriter::Set(int entry, PictureRecord picture, int width, int height) {
    const std::string where = name_ + " #" + std::to_string(entry);
    if (entry < 0 || entry >= static_cast<int>(encoded_.size()))
        throw std::runtime_error(where + ": no such entry");
    // Empty bytes mark an entry as not yet set; AddTo relies on the same test.
    if (!encoded_[static_cast<std::size_t>(entry)].empty()) throw std::runtime_error(where + ": set twice");
    if (picture.width != width || picture.height != height)
        throw std::runtime_error(where + ": drawn " + std::to_string(picture.width) + "x" +
                                 std::to_string(picture.height) + ", shown at " + std::to_string(width) +
                                 "x" + std::to_string(height));
    picture.label = where;
    encoded_[static_cast<std::size_t>(entry)] = EncodePng(picture);
    // Moved only after encoding, which still needs the picture.
    pictures_[static_cast<std::size_t>(entry)] = std::move(picture);
}

void PackWriter::AddTo(AssetSet& out) {
    for (std::size_t i = 0; i < encoded_.size(); ++i)
        if (encoded_[i].empty()) throw std::runtime_error(name_ + " #" + std::to_string(i) + ": never drawn");
    out.files.push_back({"data/" + name_, BuildPack(encoded_)});
    // This empties the stored pictures, so call AddTo once, after the last Set.
    for (auto& picture : pictures_) out.pictures.push_back(std::move(picture));
}

}  // namespace gw::assetgen
