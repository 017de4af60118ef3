// Menu buttons: a base picture and its glow, the same label lit by candle
// light with a halo, so the glow can fade in over the base.
#pragma once

#include <string>

#include "ui/ui_kit.h"

namespace gw::assetgen::ui {

enum class PlateShape { kBanner, kSlab, kTab };

struct ButtonLook {
    int width = 0, height = 0;  // the picture: the size the quad is drawn at
    double plateWidth = 0, plateHeight = 0;
    double centreX = -1, centreY = -1;  // plate centre; -1 = picture centre
    double fontSize = 26;
    PlateShape shape = PlateShape::kSlab;
};

void DrawButton(cairo_t* cr, const ButtonLook& look, const std::string& text, const UiFonts& fonts, bool lit);

// Draws the pair into baseIndex (base) and baseIndex + 1 (glow).
void AddButtonPair(PackWriter& pack, int baseIndex, const ButtonLook& look, const std::string& text,
                   const UiFonts& fonts);

}  // namespace gw::assetgen::ui
