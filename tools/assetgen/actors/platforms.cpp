// "data/Platforms.dat": a floating stone ledge (kind 1) and a crypt whose
// roof is the ledge (kind 2). The walkable top: kind 1 the picture's top
// edge, kind 2 107.5 px below it; the boxes are 140 and 450 px wide, centred.
#include <cmath>

#include "actors/actor_files.h"
#include "actors/pack_writer.h"
#include "actors/stonework.h"
#include "common/canvas.h"

namespace gw::assetgen {
namespace {

constexpr int kLedgeW = 189, kLedgeH = 75;
constexpr int kCryptW = 482, kCryptH = 435;
// Height of the walkable line inside the crypt picture. Pediment, urns, cornice, walls and their
// moss are measured from it and move with it; the door and steps have fixed heights.
constexpr double kCryptRoof = 107.5;

// Paints back to front: rock, roots, slab, then cracks and moss. The rock's flat upper edge at y
// 22 disappears under the slab, which reaches down to 26, so no gap shows between them.
PictureRecord DrawLedge() {
    Canvas canvas(kLedgeW, kLedgeH);
    cairo_t* cr = canvas.cr();
    // The rock it was torn from hangs below, tapering to a point.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 22);
    const double under[][2] = {{30, 34},  {44, 30},  {58, 46},  {78, 44},  {90, 66}, {104, 60},
                               {116, 48}, {134, 44}, {150, 32}, {166, 34}, {180, 22}};
    for (const auto& p : under) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, 20, 66, palette::kStoneDark, Shade(palette::kStoneDark, 0.55), 2.0);
    // Dangling roots.
    Scatter rnd(21);
    for (int k = 0; k < 6; ++k) {
        // Roots start between y 30 and 40 and end 16 to 26 lower, so the lowest possible tip is y
        // 66, inside the 75 high picture.
        const double x = 30 + k * 26 + rnd.Range(-4, 4), y = 30 + rnd.Range(0, 10);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4, y + 8, x - 4, y + 14, x + rnd.Range(-3, 3), y + rnd.Range(16, 26));
        SetColour(cr, palette::kWood);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // The slab: its top edge is row 0, where feet stand.
    auto slab = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 1);
        cairo_line_to(cr, 185, 1);
        cairo_line_to(cr, 182, 14);
        cairo_line_to(cr, 186, 26);
        cairo_line_to(cr, 4, 26);
        cairo_line_to(cr, 8, 14);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    slab();
    cairo_clip(cr);
    // Courses begin at y 6, 16 and 26; the slab clip cuts off the third. The lit band drawn next
    // fills the 6 rows above them.
    StoneCourses(cr, 0, 6, kLedgeW, 22, 10, 30, 5);
    cairo_rectangle(cr, 0, 0, kLedgeW, 6);
    SetColour(cr, palette::kStoneLit);
    cairo_fill(cr);
    // Drops the clip before the outline is stroked; otherwise the outer half of the ink line would
    // be cut away.
    cairo_restore(cr);
    slab();
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    SetColour(cr, palette::kMoon, 0.6);
    cairo_rectangle(cr, 6, 2, 177, 1.2);
    cairo_fill(cr);
    Crack(cr, 60, 6, 18, 3);
    Crack(cr, 140, 8, 16, 4);
    Moss(cr, 10, 178, 26, true, 8);
    return canvas.Finish("");
}

// x is the centre line; top and bottom bound the shaft. The capital and foot come last, 5 wider on
// either side, and hide the shaft's ends.
void Column(cairo_t* cr, double x, double top, double bottom, double w) {
    cairo_rectangle(cr, x - w / 2, top, w, bottom - top);
    FillGradientAndOutline(cr, top, bottom, palette::kStoneLit, palette::kStone, 2);
    SetColour(cr, palette::kInk, 0.45);
    cairo_set_line_width(cr, 1.2);
    // Flutes 5 px apart: at x 56 and width 26 they fall on 48, 53, 58 and 63; width 22 has room
    // for three. They stop 10 short of the ends to stay clear of the capital and foot.
    for (double fx = x - w / 2 + 5; fx < x + w / 2 - 2; fx += 5) {
        cairo_move_to(cr, fx, top + 10);
        cairo_line_to(cr, fx, bottom - 10);
    }
    cairo_stroke(cr);
    RoundedRect(cr, x - w / 2 - 5, top - 4, w + 10, 10, 2);
    FillAndOutline(cr, palette::kStoneLit, 1.8);
    RoundedRect(cr, x - w / 2 - 5, bottom - 8, w + 10, 10, 2);
    FillAndOutline(cr, palette::kStone, 1.8);
}

// Stands on y = base and reaches 42 above it with the flame. The glow goes down before the flame
// so that the flame stays crisp against it.
void Urn(cairo_t* cr, double x, double base) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 7, base);
    cairo_line_to(cr, x - 5, base - 6);
    cairo_curve_to(cr, x - 14, base - 12, x - 12, base - 26, x - 6, base - 28);
    cairo_line_to(cr, x + 6, base - 28);
    cairo_curve_to(cr, x + 12, base - 26, x + 14, base - 12, x + 5, base - 6);
    cairo_line_to(cr, x + 7, base);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, base - 28, base, palette::kStoneLit, palette::kStone, 1.8);
    SoftGlow(cr, x, base - 32, 14, palette::kFlame, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 4, base - 28);
    cairo_curve_to(cr, x - 5, base - 34, x, base - 36, x + 1, base - 42);
    cairo_curve_to(cr, x + 5, base - 36, x + 4, base - 32, x + 4, base - 28);
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kCandle, 1.2);
}

PictureRecord DrawCrypt() {
    Canvas canvas(kCryptW, kCryptH);
    cairo_t* cr = canvas.cr();
    // The wall starts 24 below the roof line because the cornice takes 14 and the band under it
    // 10, which gives y 131.5. Below base there is room for two steps, 12 and 10 high, and the
    // ground shadow.
    const double wallL = 32, wallR = kCryptW - 32, wallTop = kCryptRoof + 24, base = 404;

    // Above the roof line: a low pediment with a cross and two burning urns.
    cairo_new_path(cr);
    cairo_move_to(cr, 156, kCryptRoof);
    cairo_line_to(cr, kCryptW / 2.0, 56);
    cairo_line_to(cr, kCryptW - 156, kCryptRoof);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, 56, kCryptRoof, palette::kStone, palette::kStoneDark, 2.2);
    EllipsePath(cr, kCryptW / 2.0, 90, 11, 11);
    FillAndOutline(cr, palette::kStoneDark, 1.6);
    cairo_rectangle(cr, kCryptW / 2.0 - 4, 8, 8, 50);
    cairo_rectangle(cr, kCryptW / 2.0 - 15, 20, 30, 8);
    FillAndOutline(cr, palette::kStoneLit, 2);
    Urn(cr, 26, kCryptRoof);
    Urn(cr, kCryptW - 26, kCryptRoof);

    // Walls of stone courses between pilasters.
    cairo_rectangle(cr, wallL, wallTop, wallR - wallL, base - wallTop);
    // Dark backing for the mortar: StoneCourses leaves gaps between its blocks and this shows
    // through them.
    SetColour(cr, palette::kStoneDark);
    cairo_fill(cr);
    StoneCourses(cr, wallL, wallTop, wallR - wallL, base - wallTop, 18, 40, 77);
    // Moonlight from the upper left, shadow to the right and below.
    cairo_pattern_t* shade = cairo_pattern_create_linear(wallL, wallTop, wallR, base);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.6, 0.65, 0.9, 0.12);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.02, 0.01, 0.06, 0.45);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, wallL, wallTop, wallR - wallL, base - wallTop);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_rectangle(cr, wallL, wallTop, wallR - wallL, base - wallTop);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);

    // Door: an arch with a lit interior behind iron bars.
    const double doorL = 196, doorR = kCryptW - 196, doorTop = 232;
    cairo_new_path(cr);
    cairo_move_to(cr, doorL, base);
    cairo_line_to(cr, doorL, doorTop + 45);
    // With y pointing down, going from pi to 2 pi runs over the top, from the left jamb to the
    // right one.
    cairo_arc(cr, kCryptW / 2.0, doorTop + 45, (doorR - doorL) / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, doorR, base);
    cairo_close_path(cr);
    cairo_pattern_t* inside =
        cairo_pattern_create_radial(kCryptW / 2.0, base - 40, 5, kCryptW / 2.0, base - 60, 150);
    cairo_pattern_add_color_stop_rgb(inside, 0, 1.0, 0.72, 0.3);
    cairo_pattern_add_color_stop_rgb(inside, 0.35, 0.55, 0.25, 0.12);
    cairo_pattern_add_color_stop_rgb(inside, 1, 0.08, 0.04, 0.08);
    cairo_set_source(cr, inside);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(inside);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Seven bars from x 207 to 273, cut to the arch by the circle equation: at 207 the offset is
    // 34, the root of 2025 - 1156 is about 29.5, and the bar starts near y 247.5. The max keeps
    // the root's argument from going negative if a bar lands outside the radius.
    for (double bx = doorL + 11; bx < doorR - 4; bx += 11) {
        const double top =
            doorTop + 45 - std::sqrt(std::max(0.0, 45.0 * 45 - std::pow(bx - kCryptW / 2.0, 2)));
        cairo_rectangle(cr, bx - 1.6, top, 3.2, base - top);
    }
    cairo_rectangle(cr, doorL, doorTop + 70, doorR - doorL, 4);
    cairo_rectangle(cr, doorL, base - 60, doorR - doorL, 4);
    SetColour(cr, palette::kIron);
    cairo_fill(cr);
    // Keystone and a plaque over the arch.
    RoundedRect(cr, kCryptW / 2.0 - 38, doorTop - 38, 76, 22, 3);
    FillAndOutline(cr, palette::kStoneLit, 2);
    SetColour(cr, palette::kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, kCryptW / 2.0 - 28, doorTop - 31 + k * 8);
        cairo_line_to(cr, kCryptW / 2.0 + 28, doorTop - 31 + k * 8);
    }
    cairo_stroke(cr);

    Column(cr, 56, wallTop + 6, base, 26);
    Column(cr, 136, wallTop + 6, base, 22);
    Column(cr, kCryptW - 136, wallTop + 6, base, 22);
    Column(cr, kCryptW - 56, wallTop + 6, base, 26);
    Crack(cr, 100, wallTop + 20, 80, 12);
    Crack(cr, 380, wallTop + 60, 110, 13);

    // The roof: a thick cornice whose top is the ledge.
    cairo_rectangle(cr, 10, kCryptRoof, kCryptW - 20, 14);
    FillGradientAndOutline(cr, kCryptRoof, kCryptRoof + 14, palette::kStoneLit, palette::kStone, 2.2);
    cairo_rectangle(cr, 22, kCryptRoof + 14, kCryptW - 44, 10);
    FillAndOutline(cr, palette::kStoneDark, 2);
    SetColour(cr, palette::kMoon, 0.55);
    cairo_rectangle(cr, 12, kCryptRoof + 1.2, kCryptW - 24, 1.4);
    cairo_fill(cr);
    Moss(cr, 14, kCryptW - 14, kCryptRoof + 24, true, 33);

    // Steps and the ground it stands on.
    cairo_rectangle(cr, 16, base, kCryptW - 32, 12);
    FillAndOutline(cr, palette::kStone, 2);
    cairo_rectangle(cr, 6, base + 12, kCryptW - 12, 10);
    FillAndOutline(cr, palette::kStoneDark, 2);
    SetColour(cr, palette::kInk, 0.45);
    // Centred 6 above the bottom edge with a half height of 6, so the shadow ends exactly at the
    // picture's edge.
    EllipsePath(cr, kCryptW / 2.0, kCryptH - 6, kCryptW / 2.0 - 4, 6);
    cairo_fill(cr);
    Moss(cr, 4, kCryptW - 4, base + 23, false, 34);
    return canvas.Finish("");
}

}  // namespace

void BuildPlatformPack(AssetSet& out) {
    PackWriter pack("Platforms.dat", 2);
    // Slot 0 holds kind 1 and slot 1 holds kind 2; the count given to the writer above has to
    // match.
    pack.Set(0, DrawLedge(), kLedgeW, kLedgeH);
    pack.Set(1, DrawCrypt(), kCryptW, kCryptH);
    pack.AddTo(out);
}

}  // namespace gw::assetgen
