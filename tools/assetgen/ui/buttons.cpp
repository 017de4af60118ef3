/*
 * Draws a menu button in layers from back to front: a glow or shadow, the plate, an inner rim, a
 * sheen on the upper half and the text. The plate's outline comes from one path builder, called
 * again with small offsets for the layers, so they keep the same shape. The base and lit pictures
 * share plate position and text size and differ in colours and halo, which lets one lie exactly
 * over the other.
 */
#include "ui/buttons.h"

#include <algorithm>

namespace gw::assetgen::ui {
namespace {

// Leaves the outline as the context's current path and paints nothing; the caller fills, strokes
// or clips it.
void PlatePath(cairo_t* cr, PlateShape shape, double x, double y, double w, double h) {
    switch (shape) {
        case PlateShape::kBanner:
            PointedBanner(cr, x, y, w, h);
            break;
        case PlateShape::kSlab:
            RoundedRect(cr, x, y, w, h, std::min(12.0, h / 3));
            break;
        case PlateShape::kTab: {
            // Caps the corner radius for tall plates: a height of 44 gives min(14, 17.6) = 14. The
            // feet flare 6 pixels beyond x and x + w, so a tab needs that much spare picture on
            // both sides.
            const double r = std::min(14.0, h / 2.5);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x - 6, y + h);
            cairo_curve_to(cr, x, y + h, x, y + h - 4, x, y + r);
            cairo_arc(cr, x + r, y + r, r, 3.14159265358979, 1.5 * 3.14159265358979);
            cairo_arc(cr, x + w - r, y + r, r, 1.5 * 3.14159265358979, 2 * 3.14159265358979);
            cairo_curve_to(cr, x + w, y + h - 4, x + w, y + h, x + w + 6, y + h);
            cairo_close_path(cr);
            break;
        }
    }
}

}  // namespace

void DrawButton(cairo_t* cr, const ButtonLook& look, const std::string& text, const UiFonts& fonts,
                bool lit) {
    // A negative centre means the middle of the picture, so 0 is still a usable position.
    const double cx = look.centreX >= 0 ? look.centreX : look.width / 2.0;
    const double cy = look.centreY >= 0 ? look.centreY : look.height / 2.0;
    const double x = cx - look.plateWidth / 2, y = cy - look.plateHeight / 2;
    const double w = look.plateWidth, h = look.plateHeight;

    if (lit) {
        Glow(cr, look.width, look.height, 14, palette::kFlame, 1.4, [&](cairo_t* g) {
            // Grown by 2 pixels on each side, so the light starts outside the plate drawn over it.
            PlatePath(g, look.shape, x - 2, y - 2, w + 4, h + 4);
            cairo_fill(g);
        });
    } else {
        // A soft shadow grounds the plate on whatever lies behind it.
        Glow(cr, look.width, look.height, 8, palette::kInk, 0.8, [&](cairo_t* g) {
            PlatePath(g, look.shape, x + 2, y + 4, w, h);
            cairo_fill(g);
        });
    }

    PlatePath(cr, look.shape, x, y, w, h);
    if (lit)
        FillGradientAndOutline(cr, y, y + h, Mix(kPanelLit, palette::kCandle, 0.25), palette::kDusk, 3);
    else
        FillGradientAndOutline(cr, y, y + h, kPanel, kPanelDark, 3);

    // Inner rim: moonlight on the base, candle light on the glow.
    PlatePath(cr, look.shape, x + 4, y + 4, w - 8, h - 8);
    SetColour(cr, lit ? palette::kCandle : palette::kMist, lit ? 0.75 : 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Upper sheen.
    cairo_save(cr);
    // The clip keeps the rectangular sheen inside rounded or pointed ends.
    PlatePath(cr, look.shape, x, y, w, h);
    cairo_clip(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, lit ? 0.22 : 0.12);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_rectangle(cr, x, y, w, h * 0.5);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);

    TextStyle style;
    style.face = fonts.label.face();
    style.size = look.fontSize;
    style.outlineWidth = std::max(2.0, look.fontSize / 10);
    // A banner loses width to its points: a 160 x 48 plate leaves 160 - 43.2 = 116.8 pixels for
    // text, while other shapes give up a flat 16.
    const double room = w - (look.shape == PlateShape::kBanner ? h * 0.9 : 16);
    // Fitted before the lit branch, so both pictures get the same text size.
    style.size = FitSize(cr, text, style, room);
    if (lit) {
        style.top = {1.0, 0.95, 0.70};
        style.bottom = palette::kCandle;
        Glow(cr, look.width, look.height, 8, palette::kGold, 0.9, [&](cairo_t* g) {
            TextStyle halo = style;
            halo.outlineWidth = style.outlineWidth + 2;
            halo.outline = {1, 1, 1};
            DrawText(g, text, cx, cy, halo);
        });
    } else {
        style.top = palette::kBone;
        style.bottom = Mix(palette::kBone, palette::kMist, 0.6);
    }
    DrawText(cr, text, cx, cy, style);
}

void AddButtonPair(PackWriter& pack, int baseIndex, const ButtonLook& look, const std::string& text,
                   const UiFonts& fonts) {
    // The base is drawn with lit 0 and the glow with lit 1, which is also the offset from
    // baseIndex.
    for (int lit = 0; lit < 2; ++lit) {
        Canvas canvas(look.width, look.height);
        DrawButton(canvas.cr(), look, text, fonts, lit == 1);
        pack.Set(baseIndex + lit, canvas);
    }
}

}  // namespace gw::assetgen::ui
