// Rasterises a font source with FreeType into the game's bitmap font: glyph
// metrics plus one atlas of white glyphs on alpha.
#pragma once

#include "common/asset_set.h"
#include "engine/core/font_format.h"
#include "fonts/font_settings.h"

namespace gw::assetgen {

struct BuiltFont {
    FontFile font;        // png filled in
    PictureRecord atlas;  // the same atlas, for the contact sheet
};

// Throws std::runtime_error when the face cannot be opened or lacks '0'.
BuiltFont BuildFont(const FontSettings& settings);

}  // namespace gw::assetgen
