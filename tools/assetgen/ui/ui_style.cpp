/*
 * Measures, breaks and draws outlined text on a cairo context, and paints soft light. TextWidth
 * and DrawText both go through UseFont, so the widths that WrapText and FitSize test come from the
 * same face, size and options as the drawn letters. BlurSurface works on pixels in memory instead,
 * running BoxPass along rows and columns. Nothing is kept here between calls, but the context's
 * source and path carry over: only the text functions save and restore its state.
 */
#include "ui/ui_style.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gw::assetgen::ui {

UiFonts::UiFonts()
    : label("/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"),
      title("/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf") {}

namespace {

// Changes the context's font for good, so both callers wrap it in save and restore.
void UseFont(cairo_t* cr, const TextStyle& style) {
    cairo_set_font_face(cr, style.face);
    cairo_set_font_size(cr, style.size);
    // Hinting would make the glyph shapes depend on the size in steps; the
    // pictures are drawn once at their final size, so outlines stay exact.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

double TextWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
    cairo_save(cr);
    UseFont(cr, style);
    // Cairo reads up to a terminating zero, which a string_view need not have.
    const std::string s(text);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_restore(cr);
    // Ink width plus one outlineWidth: ink of 100 with the default outline of 3 gives 103, where
    // DrawText returns 100.
    return ext.width + style.outlineWidth;
}

std::vector<std::string> WrapText(cairo_t* cr, std::string_view text, const TextStyle& style,
                                  double maxWidth) {
    std::vector<std::string> lines;
    std::string line, word;
    // Runs one step past the end, so the last word is handled like one followed by a space.
    for (std::size_t k = 0; k <= text.size(); ++k) {
        if (k < text.size() && text[k] != ' ') {
            word += text[k];
            continue;
        }
        // Leading, doubled and trailing spaces end no word, so they vanish from the lines.
        if (word.empty()) continue;
        const std::string trial = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidth(cr, trial, style) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = trial;
        }
        word.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Steps down by half a unit and stops once the size is 6 or less, even if the text is still too
// wide. The outline keeps its width while the letters shrink.
double FitSize(cairo_t* cr, std::string_view text, const TextStyle& style, double maxWidth) {
    TextStyle s = style;
    while (s.size > 6 && TextWidth(cr, text, s) > maxWidth) s.size -= 0.5;
    return s.size;
}

double DrawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    UseFont(cr, style);
    const std::string s(text);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    // The bearing is the gap from the pen to the ink. With x 400, bearing 2 and width 100, centred
    // text starts the pen at 348 and its ink spans 350 to 450.
    double left = x - ext.x_bearing;
    if (style.align == Align::kCentre) left = x - ext.x_bearing - ext.width / 2;
    if (style.align == Align::kRight) left = x - ext.x_bearing - ext.width;
    // y_bearing is negative above the baseline: y 100, bearing -20 and height 24 put the baseline
    // at 108 and the ink from 88 to 112.
    const double baseline = y - ext.y_bearing - ext.height / 2;
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, s.c_str());
    if (style.outlineWidth > 0) {
        SetColour(cr, style.outline);
        // A stroke straddles the path and the fill then covers its inner half, so double the width
        // leaves outlineWidth showing outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the letter path for the fill below; a plain stroke would clear it.
        cairo_stroke_preserve(cr);
    }
    const double top = y - ext.height / 2, bottom = y + ext.height / 2;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
    return ext.width;
}

// Only builds the path; the caller fills or strokes it. Width 200 and height 40 give tips of 18,
// so w must exceed 0.9 h to keep a flat edge.
void PointedBanner(cairo_t* cr, double x, double y, double w, double h) {
    const double tip = h * 0.45;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + tip, y);
    cairo_line_to(cr, x + w - tip, y);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_line_to(cr, x + w - tip, y + h);
    cairo_line_to(cr, x + tip, y + h);
    cairo_line_to(cr, x, y + h / 2);
    cairo_close_path(cr);
}

namespace {

// One horizontal and one vertical box pass over premultiplied pixels.
void BoxPass(std::vector<std::uint32_t>& px, int w, int h, int r, bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(n));
    const int window = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::uint32_t& {
            return horizontal ? px[static_cast<std::size_t>(l) * w + i]
                              : px[static_cast<std::size_t>(i) * w + l];
        };
        // Works from a copy, because the window still needs old values of pixels already
        // overwritten.
        for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = at(i);
        std::uint32_t sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            // Pixels beyond the edge count as zero while the divisor stays the full window, so
            // light fades towards the borders.
            if (i < 0 || i >= n) return;
            const std::uint32_t p = line[static_cast<std::size_t>(i)];
            // A sign of -1 wraps in unsigned arithmetic and still subtracts exactly.
            for (int c = 0; c < 4; ++c) sum[c] += static_cast<std::uint32_t>(sign) * ((p >> (8 * c)) & 0xff);
        };
        for (int i = -r; i <= r; ++i) add(i, 1);
        for (int i = 0; i < n; ++i) {
            std::uint32_t out = 0;
            // Rounds to nearest and cannot exceed 255, so no channel spills into the next. With r
            // 1, a line of 0, 255, 0 becomes 85, 85, 85.
            for (int c = 0; c < 4; ++c) out |= ((sum[c] + window / 2) / window) << (8 * c);
            at(i) = out;
            add(i - r, -1);
            add(i + r + 1, 1);
        }
    }
}

}  // namespace

void BlurSurface(cairo_surface_t* surface, int radius) {
    if (radius < 1) return;
    // Pending drawing must reach the memory before it is read; mark_dirty at the end tells cairo
    // the pixels changed.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Packed without the padding a stride may add to each row.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(&px[static_cast<std::size_t>(y) * w + x],
                        data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
    const int r = radius / 2 > 0 ? radius / 2 : 1;  // three passes of r spread about like one of 2r
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(px, w, h, r, true);
        BoxPass(px, w, h, r, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4,
                        &px[static_cast<std::size_t>(y) * w + x], 4);
    cairo_surface_mark_dirty(surface);
}

void LightPool(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // Falls faster near the centre than a straight ramp: alpha 0.8 is down to 0.36 here, not 0.48.
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * 3.14159265358979323846);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Stars(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed) {
    Scatter rnd(seed);
    for (int i = 0; i < count; ++i) {
        // The order of these draws fixes the picture for a seed; swapping or adding one moves the
        // later stars.
        const double sx = x + rnd.Range(0, w), sy = y + rnd.Range(0, h);
        const double size = rnd.Range(0.4, 1.4), bright = rnd.Range(0.3, 0.9);
        LightPool(cr, sx, sy, size * 3, palette::kMoon, bright * 0.35);
        // LightPool leaves its gradient as the source, so the colour is set again for the dot.
        SetColour(cr, palette::kMoon, bright);
        cairo_arc(cr, sx, sy, size * 0.6, 0, 6.2832);
        cairo_fill(cr);
    }
}

}  // namespace gw::assetgen::ui
