/*
 * Does the colour arithmetic, path building and cairo painting that the picture modules share.
 * RoundedRect and EllipsePath only add to the current path; the fill-and-outline helpers then
 * paint and consume it, so callers build first and paint second. Those helpers leave colour, line
 * width and join changed on the context, while the glow and the label put the drawing state back.
 */
#include "common/palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gw::assetgen {

// Linear per channel and not clamped: t = 0 gives a, t = 1 gives b, and values outside that range
// overshoot.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(Rgb c, double factor) {
    // The excess over 1 is the share of white: a factor of 1.15 takes 0.42 to 0.42 + 0.58 * 0.15 =
    // 0.507, and 2 reaches pure white.
    if (factor >= 1) return Mix(c, {1, 1, 1}, factor - 1);
    return {c.r * factor, c.g * factor, c.b * factor};
}

void FillAndOutline(cairo_t* cr, Rgb fill, double outlineWidth, Rgb outline) {
    SetColour(cr, fill);
    // Preserving keeps the path for the stroke, which goes on top so that its inner half covers
    // the fill's edge.
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void FillGradientAndOutline(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double outlineWidth,
                            Rgb outline) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so this one can be dropped.
    cairo_pattern_destroy(gradient);
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 10 x 40 box asked for radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its shape, but the stretch is gone before anyone strokes it, so outlines stay
    // evenly thick. Both radii must be non-zero, since cairo rejects a scale of 0.
    cairo_restore(cr);
}

void SoftGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_save(cr);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(glow);
}

double DrawLabel(cairo_t* cr, cairo_font_face_t* face, std::string_view text, double cx, double cy,
                 double size, Rgb fill, double outlineWidth, Rgb outline) {
    // cairo needs a terminated string, which a string_view does not promise.
    const std::string line(text);
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, line.c_str(), &ink);
    // Bearings run from the pen to the ink. With cx = 100, width 20 and bearing 2 the pen starts
    // at 88, so the ink spans 90 to 110.
    cairo_move_to(cr, cx - ink.width / 2 - ink.x_bearing, cy - ink.height / 2 - ink.y_bearing);
    cairo_text_path(cr, line.c_str());
    if (outlineWidth > 0) {
        SetColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth * 2);  // half of it is covered by the fill
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return ink.width;
}

double Scatter::Next() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24: the largest result is 16777215 / 16777216, so 1 is not reached.
    return (state_ >> 8) * (1.0 / 16777216.0);
}

}  // namespace gw::assetgen
