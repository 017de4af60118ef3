// What every interface picture builder gets: the faces, the words, and the
// writers that turn finished canvases into pack entries and files.
#pragma once

#include <string>
#include <vector>

#include "common/asset_set.h"
#include "common/canvas.h"
#include "ui/labels.h"
#include "ui/ui_style.h"

namespace gw::assetgen::ui {

struct UiKit {
    const UiFonts& fonts;
    const Labels& labels;
};

// Collects the entries of one texture pack by index; Close writes the pack
// and hands the pictures to the contact sheet in entry order.
class PackWriter {
public:
    PackWriter(AssetSet& out, std::string fileName, int entryCount);
    void Set(int index, const Canvas& canvas);
    // Throws when an entry was never set.
    void Close();

private:
    AssetSet& out_;
    std::string fileName_;
    std::vector<PictureRecord> pictures_;
    std::vector<bool> set_;
};

void AddPngFile(AssetSet& out, const std::string& fileName, const Canvas& canvas);
void AddJpegFile(AssetSet& out, const std::string& fileName, const Canvas& canvas, int quality);

}  // namespace gw::assetgen::ui
