// The texts of a drawn frame as boxes on the virtual screen: each printed
// text with the rectangle its glyphs cover and the height its capitals have.
#pragma once

#include <string>
#include <vector>

#include "engine/core/font_format.h"
#include "engine/devices.h"

namespace gw::test {

struct PixelRect {
    float left = 0, top = 0, right = 0, bottom = 0;  // virtual-screen pixels, y down

    bool Contains(const PixelRect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    bool Overlaps(const PixelRect& r) const {
        return r.left < right && left < r.right && r.top < bottom && top < r.bottom;
    }
    float Width() const { return right - left; }
};

// From (x, y, width, height) as the menus place their quads.
inline PixelRect RectAt(float x, float y, float w, float h) {
    return {x, y, x + w, y + h};
}

struct PrintedBox {
    std::string text;
    PixelRect ink;         // every glyph quad of the text, shadows included
    float capitalPx = 0;   // height of a capital H at the text's scale
    bool inkless = false;  // only spaces: nothing drawn
    std::size_t font = 0;  // which of the fonts drew it
};

// Splits the glyph quads of a drawn frame among the texts printed for it, in
// print order. Each glyph quad is matched to its font by its atlas
// rectangle; throws std::runtime_error when the quads do not fit the texts.
std::vector<PrintedBox> MatchPrintedBoxes(const std::vector<std::string>& texts,
                                          const std::vector<QuadDraw>& glyphQuads,
                                          const std::vector<const FontFile*>& fonts);

}  // namespace gw::test
