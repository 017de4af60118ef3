#include <filesystem>

#include "common/asset_set.h"
#include "engine/core/font_format.h"
#include "fonts/glyph_atlas.h"

namespace gw::assetgen {

void GenerateFonts(AssetSet& out) {
    const std::filesystem::path dir = std::filesystem::path(GW_ASSETS_DIR) / "fonts";
    for (const char* source : {"text.font", "timer.font"}) {
        const FontSpec spec = LoadFontSpec(dir / source);
        BuiltFont built = BuildFont(spec);
        out.files.push_back({spec.output, SerializeFontFile(built.font)});
        out.pictures.push_back(std::move(built.atlas));
    }
}

}  // namespace gw::assetgen
