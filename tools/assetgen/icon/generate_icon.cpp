// The icon: one picture in the game folder for the window, and the desktop's
// set (every theme size and the SVG) for the install.
#include <string>

#include "common/asset_set.h"
#include "common/encode.h"
#include "icon/icon.h"

namespace gw::assetgen {

void GenerateIcon(AssetSet& out) {
    for (int size : kIconSizes) {
        PictureRecord picture = RasteriseIcon(size);
        const auto png = EncodePng(picture);
        out.desktop.push_back({"gravewake-" + std::to_string(size) + ".png", png});
        if (size == kWindowIconSize) out.files.push_back({"data/icon.png", png});
        out.pictures.push_back(std::move(picture));
    }
    out.desktop.push_back({"gravewake.svg", IconSvg()});
}

}  // namespace gw::assetgen
