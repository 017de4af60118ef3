/*
 * Builds each listed font source into a game file and an atlas picture; a source that fails to
 * load or build throws and ends the run.
 */
#include <filesystem>

#include "common/asset_set.h"
#include "engine/core/font_format.h"
#include "fonts/glyph_atlas.h"

namespace gw::assetgen {

void GenerateFonts(AssetSet& out) {
    const std::filesystem::path dir = std::filesystem::path(GW_ASSETS_DIR) / "fonts";
    for (const char* source : {"text.font", "timer.font"}) {
        const FontSettings settings = LoadFontSettings(dir / source);
        BuiltFont built = BuildFont(settings);
        out.files.push_back({settings.output, SerializeFontFile(built.font)});
        // built.font carries its own PNG copy, so the atlas can be moved out.
        out.pictures.push_back(std::move(built.atlas));
    }
}

}  // namespace gw::assetgen
