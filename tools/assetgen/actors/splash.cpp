// "data/splash.png": the red overlay shown (at opacity 0.3) when the hero dies.
#include <cmath>

#include "actors/actor_files.h"
#include "common/canvas.h"
#include "common/encode.h"
#include "common/palette.h"

namespace gw::assetgen {

// Paints background, drips and splatters in that order, then delivers the picture twice: encoded
// as a PNG file and as a record in the picture list.
void BuildDeathSplash(AssetSet& out) {
    constexpr int kW = 800, kH = 600;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    // Blood red over everything, deepest at the edges.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, 80, kW / 2.0, kH / 2.0, 520);
    // The corners are 500 from the centre, just inside the outer radius of 520, so they come out
    // nearly opaque, about 0.98.
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0.85, 0.05, 0.06, 0.55);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0.45, 0.0, 0.02, 1.0);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);

    // Drips running down from the top edge.
    Scatter rnd(17);
    for (int i = 0; i < 26; ++i) {
        const double x = i * (kW / 26.0) + rnd.Range(4, 26), w = rnd.Range(6, 18), len = rnd.Range(40, 210);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, 0);
        cairo_curve_to(cr, x - w * 0.5, len * 0.5, x - w * 0.45, len - w, x - w * 0.45, len - w * 0.4);
        // Running backwards from pi to 0 passes below the centre, as y points down, which rounds
        // off the drip's lower end.
        cairo_arc_negative(cr, x, len - w * 0.4, w * 0.45, M_PI, 0);
        cairo_curve_to(cr, x + w * 0.45, len - w, x + w * 0.5, len * 0.5, x + w, 0);
        cairo_close_path(cr);
        SetColour(cr, {0.38, 0.0, 0.03}, 0.95);
        cairo_fill(cr);
    }
    // Splatters towards the corners.
    for (int i = 0; i < 40; ++i) {
        // At least 300 out before the stretch to the wide format, so the middle stays clear;
        // outlying blobs are cut by the edge.
        const double a = rnd.Range(0, 2 * M_PI), r = rnd.Range(300, 480);
        const double x = kW / 2.0 + std::cos(a) * r * 1.2, y = kH / 2.0 + std::sin(a) * r * 0.8;
        EllipsePath(cr, x, y, rnd.Range(5, 30), rnd.Range(5, 24));
        SetColour(cr, {0.42, 0.0, 0.03}, 0.9);
        cairo_fill(cr);
    }
    PictureRecord picture = canvas.Finish("splash.png");
    // The move below gives picture away, so encoding has to come first.
    out.files.push_back({"data/splash.png", EncodePng(picture)});
    out.pictures.push_back(std::move(picture));
}

}  // namespace gw::assetgen
