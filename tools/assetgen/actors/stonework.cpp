/*
 * Draws weathered stone detail onto a caller's cairo context: rows of blocks, cracks and tufts.
 * The three functions share no state; each builds its own Scatter from the seed passed in, so the
 * same seed and geometry repeat the same pattern. Cracks and moss belong on top, after the stone
 * is painted. StoneCourses and Crack restore the context's settings, while Moss leaves its last
 * colour set.
 */
#include "actors/stonework.h"

#include <cmath>

namespace gw::assetgen {

void StoneCourses(cairo_t* cr, double x, double y, double w, double h, double courseHeight, double blockWidth,
                  std::uint32_t seed) {
    Scatter rnd(seed);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    int course = 0;
    for (double cy = y; cy < y + h; cy += courseHeight, ++course) {
        // Odd rows start half a block to the left so that joints do not line up; the clip trims
        // what sticks out at the sides.
        double cx = x - (course % 2 ? blockWidth / 2 : 0);
        while (cx < x + w) {
            const double bw = blockWidth * rnd.Range(0.75, 1.25);
            // Each block a slightly different shade, lit from above.
            RoundedRect(cr, cx + 1, cy + 1, bw - 2, courseHeight - 2, 2);
            SetColour(cr, Shade(palette::kStone, rnd.Range(0.78, 1.05)), 1.0);
            cairo_fill_preserve(cr);
            SetColour(cr, palette::kInk, 0.55);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            SetColour(cr, palette::kStoneLit, 0.35);
            cairo_rectangle(cr, cx + 2, cy + 1.5, bw - 4, 1.5);
            cairo_fill(cr);
            cx += bw;
        }
    }
    cairo_restore(cr);
}

void Crack(cairo_t* cr, double x, double y, double length, std::uint32_t seed) {
    Scatter rnd(seed);
    cairo_save(cr);
    SetColour(cr, palette::kInk, 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, x, y);
    double cx = x, cy = y;
    // length sets the number of segments, one per 6 begun, not the exact drop: 18 gives three
    // segments and a drop of 12 to 21.
    for (double done = 0; done < length; done += 6) {
        cx += rnd.Range(-4, 4);
        cy += rnd.Range(4, 7);
        cairo_line_to(cr, cx, cy);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Moss(cairo_t* cr, double x0, double x1, double y, bool hang, std::uint32_t seed) {
    Scatter rnd(seed);
    const double dir = hang ? 1 : -1;
    for (double x = x0; x < x1; x += rnd.Range(3, 7)) {
        const double len = rnd.Range(3, hang ? 14 : 9);
        cairo_move_to(cr, x - 2.2, y);
        cairo_line_to(cr, x + rnd.Range(-2, 2), y + dir * len);
        cairo_line_to(cr, x + 2.2, y);
        SetColour(cr, Mix(palette::kGrass, {0.35, 0.5, 0.35}, rnd.Range(0, 0.5)));
        cairo_fill(cr);
    }
}

}  // namespace gw::assetgen
