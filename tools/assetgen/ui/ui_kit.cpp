/*
 * Turns finished canvases into output files, either many in one pack or one per file. A picture
 * goes out twice: encoded in files, and as a record in pictures. With PackWriter, the entry count
 * is fixed first, Set fills the slots in any order, and Close writes them by index.
 */
#include "ui/ui_kit.h"

#include <stdexcept>

#include "common/encode.h"

namespace gw::assetgen::ui {

PackWriter::PackWriter(AssetSet& out, std::string fileName, int entryCount)
    : out_(out),
      fileName_(std::move(fileName)),
      pictures_(static_cast<std::size_t>(entryCount)),
      set_(static_cast<std::size_t>(entryCount), false) {}

void PackWriter::Set(int index, const Canvas& canvas) {
    // After Close there are no slots left, so a late Set also fails here.
    if (index < 0 || static_cast<std::size_t>(index) >= pictures_.size())
        throw std::runtime_error(fileName_ + ": no entry " + std::to_string(index));
    if (set_[static_cast<std::size_t>(index)])
        throw std::runtime_error(fileName_ + ": entry " + std::to_string(index) + " drawn twice");
    pictures_[static_cast<std::size_t>(index)] = canvas.Finish(fileName_ + " #" + std::to_string(index));
    set_[static_cast<std::size_t>(index)] = true;
}

void PackWriter::Close() {
    std::vector<std::vector<std::uint8_t>> entries;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        // Throws before anything is added to out_, so an incomplete pack leaves no trace there.
        if (!set_[i]) throw std::runtime_error(fileName_ + ": entry " + std::to_string(i) + " missing");
        entries.push_back(EncodePng(pictures_[i]));
    }
    out_.files.push_back({"data/" + fileName_, BuildPack(entries)});
    // The records are moved away, so this must follow the encoding above.
    for (auto& p : pictures_) out_.pictures.push_back(std::move(p));
    pictures_.clear();
    set_.clear();
}

void AddPngFile(AssetSet& out, const std::string& fileName, const Canvas& canvas) {
    PictureRecord picture = canvas.Finish(fileName);
    // Encode first: the next line moves the picture out.
    out.files.push_back({"data/" + fileName, EncodePng(picture)});
    out.pictures.push_back(std::move(picture));
}

void AddJpegFile(AssetSet& out, const std::string& fileName, const Canvas& canvas, int quality) {
    PictureRecord picture = canvas.Finish(fileName);
    out.files.push_back({"data/" + fileName, EncodeJpeg(picture, quality)});
    out.pictures.push_back(std::move(picture));
}

}  // namespace gw::assetgen::ui
