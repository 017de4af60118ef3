// The look shared by every menu and HUD picture: moonlit blues and purples,
// bone-white lettering, warm candle light where something is lit, clean dark
// outlines. Drawing helpers work on any cairo context.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/font_face.h"
#include "common/palette.h"

namespace gw::assetgen::ui {

// The interface's own stone for panels and buttons; every other colour comes
// from the shared palette.
inline constexpr Rgb kPanel{0.20, 0.19, 0.33};
inline constexpr Rgb kPanelDark{0.10, 0.09, 0.20};
inline constexpr Rgb kPanelLit{0.36, 0.30, 0.55};

// The faces of the interface; each opened once per run of the generator.
struct UiFonts {
    FontFace label;  // buttons, captions, help text
    FontFace title;  // the game's name and the big headings
    UiFonts();
};

enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
    cairo_font_face_t* face = nullptr;
    double size = 24;
    Rgb top = palette::kBone, bottom = palette::kBone;  // vertical gradient of the letters
    Rgb outline = palette::kInk;
    double outlineWidth = 3;
    Align align = Align::kCentre;
};

// Draws one line with its visual centre (ink box) at (x, y) for kCentre, or
// its left/right ink edge at x. Returns the ink width.
double DrawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style);
// The ink width the text would take.
double TextWidth(cairo_t* cr, std::string_view text, const TextStyle& style);
// Breaks text at spaces into lines no wider than maxWidth (a single long
// word stays whole on its line).
std::vector<std::string> WrapText(cairo_t* cr, std::string_view text, const TextStyle& style,
                                  double maxWidth);
// Largest size <= style.size at which the text fits in maxWidth.
double FitSize(cairo_t* cr, std::string_view text, const TextStyle& style, double maxWidth);

// A banner whose two short ends come to a point.
void PointedBanner(cairo_t* cr, double x, double y, double w, double h);

// Soft light: blurs what `draw` paints (in white) by radius and adds it in
// colour at the given strength, behind nothing (OVER the current content).
template <class Draw>
void Glow(cairo_t* cr, int width, int height, double radius, Rgb c, double strength, Draw draw);

// Blurs an ARGB32 surface in place (three box passes, integer arithmetic).
void BlurSurface(cairo_surface_t* surface, int radius);

// A radial pool of light, centre colour fading to nothing.
void LightPool(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// Small scattered stars over a rectangle, from a fixed seed.
void Stars(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

template <class Draw>
void Glow(cairo_t* cr, int width, int height, double radius, Rgb c, double strength, Draw draw) {
    SurfacePtr layer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        ContextPtr lc(cairo_create(layer.get()));
        cairo_set_source_rgb(lc.get(), 1, 1, 1);
        draw(lc.get());
    }
    BlurSurface(layer.get(), static_cast<int>(radius));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    SetColour(cr, c, strength > 1 ? 1 : strength);
    cairo_mask_surface(cr, layer.get(), 0, 0);
    if (strength > 1) {
        SetColour(cr, c, strength - 1);
        cairo_mask_surface(cr, layer.get(), 0, 0);
    }
    cairo_restore(cr);
}

}  // namespace gw::assetgen::ui
