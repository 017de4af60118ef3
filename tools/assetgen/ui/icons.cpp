/*
 * Draws the small emblems and monsters of the interface as cairo paths, each placed by a centre
 * and a scale that multiplies its offsets, so one drawing serves several sizes. Parts are painted
 * from back to front, and later shapes hide the joins of earlier ones, so the order of the calls
 * is part of the picture. Most shapes are built as a path and handed to FillGradientAndOutline,
 * while thin lines are stroked directly. Colour, line width and line cap stay set on the shared
 * context after a drawing, so each stroke relies on whatever was set last.
 */
#include "ui/icons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/scenery.h"
#include "ui/ui_style.h"

namespace gw::assetgen::ui {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Only builds the path, leaving the caller to fill, clip or stroke it. The tip lies at cy + h / 2
// and the lobes rise to about cy - h / 2, which is what lets Heart turn a level into a height.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    // Here w is half the width but h is the whole height, so at scale 1 the heart is 44 wide and
    // 36 high.
    const double w = 22 * s, h = 36 * s;
    cairo_move_to(cr, cx, cy + h * 0.5);
    // The first two curves climb the left side and the next two come down the right with mirrored
    // x offsets. A change to one side needs the same change on the other.
    cairo_curve_to(cr, cx - w * 0.1, cy + h * 0.35, cx - w, cy + h * 0.05, cx - w, cy - h * 0.2);
    cairo_curve_to(cr, cx - w, cy - h * 0.58, cx - w * 0.15, cy - h * 0.62, cx, cy - h * 0.3);
    cairo_curve_to(cr, cx + w * 0.15, cy - h * 0.62, cx + w, cy - h * 0.58, cx + w, cy - h * 0.2);
    cairo_curve_to(cr, cx + w, cy + h * 0.05, cx + w * 0.1, cy + h * 0.35, cx, cy + h * 0.5);
    cairo_close_path(cr);
}

// The stake is laid along the x axis with its point at the positive end, then turned about its
// middle. For length 40 and width 7 the taper starts at 8.8 and ends at 20.
void Stake(cairo_t* cr, double x, double y, double length, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -length / 2, -width / 2);
    cairo_line_to(cr, length / 2 - width * 1.6, -width / 2);
    cairo_line_to(cr, length / 2, 0);
    cairo_line_to(cr, length / 2 - width * 1.6, width / 2);
    cairo_line_to(cr, -length / 2, width / 2);
    cairo_close_path(cr);
    // The restore comes before painting: the path keeps its rotation, while the gradient and the
    // outline width are given in the caller's coordinates.
    cairo_restore(cr);
    FillGradientAndOutline(cr, y - width, y + width, Shade(palette::kStake, 1.25),
                           Shade(palette::kStake, 0.75), std::max(1.2, width * 0.25));
}

}  // namespace

// The level is the share of the heart's height that is filled, from 0 for empty to 1 for full. A
// dark heart goes down first, the red part covers it from the bottom up, and the outline comes
// last.
void Heart(cairo_t* cr, double cx, double cy, double s, double level) {
    const double h = 36 * s;
    HeartPath(cr, cx, cy, s);
    SetColour(cr, {0.18, 0.06, 0.12});
    cairo_fill(cr);
    if (level > 0) {
        cairo_save(cr);
        HeartPath(cr, cx, cy, s);
        // The clip cuts the plain rectangle below to the heart's shape. It stays in force until
        // the restore.
        cairo_clip(cr);
        // The fill's upper edge rises with the level. At scale 1.2 the height is 43.2, so a level
        // of 0.6 puts the edge at cy + 21.6 - 25.92, or cy - 4.32.
        const double top = cy + h * 0.5 - level * h;
        // The rectangle is larger than needed, 60 units wide against the heart's 44, and at low
        // levels it runs past the tip. The clip removes the excess.
        cairo_rectangle(cr, cx - 30 * s, top, 60 * s, 40 * s);
        // The gradient spans the whole heart and not just the filled part, so a given height has
        // the same red at every level.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - h * 0.5, 0, cy + h * 0.5);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.35, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.60, 0.02, 0.06);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Shine.
        SetColour(cr, {1, 1, 1}, 0.45);
        EllipsePath(cr, cx - 11 * s, cy - 8 * s, 4 * s, 3 * s);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Filling used up the path, so it is built again. Stroking after the restore matters too,
    // since the clip would cut away the outer half of the outline.
    HeartPath(cr, cx, cy, s);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, std::max(2.0, 2.6 * s));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void StakeBundle(cairo_t* cr, double cx, double cy, double s, int stakes) {
    for (int i = 0; i < stakes; ++i) {
        // Spread counts from the middle of the bundle: three stakes get -1, 0 and 1, and a single
        // stake gets 0. It shifts each stake and also turns it, giving angles of -0.62, -0.5 and
        // -0.38, so the points fan out towards the upper right.
        const double spread = (i - (stakes - 1) / 2.0);
        Stake(cr, cx + spread * 2 * s, cy + spread * 5 * s, 40 * s, 7 * s, -0.5 + spread * 0.12);
    }
    // Twine round the middle.
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 2.5 * s);
    cairo_move_to(cr, cx - 5 * s, cy - 8 * s);
    cairo_line_to(cr, cx + 2 * s, cy + 10 * s);
    cairo_stroke(cr);
}

// Both w and h are half sizes. The sides curve in to a neck 4 units wide at cy, and the lower half
// mirrors the upper.
void Hourglass(cairo_t* cr, double cx, double cy, double s) {
    const double w = 13 * s, h = 19 * s;
    cairo_move_to(cr, cx - w, cy - h);
    cairo_line_to(cr, cx + w, cy - h);
    cairo_curve_to(cr, cx + w, cy - h * 0.3, cx + 2 * s, cy - 3 * s, cx + 2 * s, cy);
    cairo_curve_to(cr, cx + 2 * s, cy + 3 * s, cx + w, cy + h * 0.3, cx + w, cy + h);
    cairo_line_to(cr, cx - w, cy + h);
    cairo_curve_to(cr, cx - w, cy + h * 0.3, cx - 2 * s, cy + 3 * s, cx - 2 * s, cy);
    cairo_curve_to(cr, cx - 2 * s, cy - 3 * s, cx - w, cy - h * 0.3, cx - w, cy - h);
    cairo_close_path(cr);
    SetColour(cr, palette::kMoon, 0.35);
    // The glass is mostly transparent, so the background shows through. The path is kept for the
    // ink outline.
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 2.2 * s);
    cairo_stroke(cr);
    // Sand: a little left on top, a heap below.
    cairo_move_to(cr, cx - w * 0.55, cy - h * 0.45);
    cairo_line_to(cr, cx + w * 0.55, cy - h * 0.45);
    // The upper sand ends just above the neck. Both heaps are separate parts of one path, so the
    // single fill further down paints them together.
    cairo_line_to(cr, cx, cy - 1 * s);
    cairo_close_path(cr);
    cairo_move_to(cr, cx - w * 0.85, cy + h * 0.9);
    cairo_curve_to(cr, cx - w * 0.3, cy + h * 0.3, cx + w * 0.3, cy + h * 0.3, cx + w * 0.85, cy + h * 0.9);
    cairo_close_path(cr);
    SetColour(cr, palette::kCandle);
    cairo_fill(cr);
    // A side of -1 gives the top cap and 1 the bottom one. They are drawn last to cover the flat
    // ends of the glass, and stick out 3 units beyond it on either side.
    for (int side = -1; side <= 1; side += 2) {
        RoundedRect(cr, cx - w - 3 * s, cy + side * h - 2.5 * s, 2 * w + 6 * s, 5 * s, 2 * s);
        FillGradientAndOutline(cr, cy + side * h - 3 * s, cy + side * h + 3 * s, Shade(palette::kWood, 1.6),
                               palette::kWood, 1.8 * s);
    }
}

void HeroHead(cairo_t* cr, double cx, double cy, double s) {
    // Face.
    EllipsePath(cr, cx, cy + 4 * s, 13 * s, 14 * s);
    FillGradientAndOutline(cr, cy - 10 * s, cy + 18 * s, Shade(palette::kSkin, 1.1),
                           Shade(palette::kSkin, 0.8), 2.4 * s);
    // Eyes and a determined brow.
    SetColour(cr, palette::kInk);
    // The sign mirrors the eye and brow about the centre line. Each brow runs from cy - 0.5 at its
    // outer end to cy + 1 near the nose, and that inward slope makes the frown.
    for (int side = -1; side <= 1; side += 2) {
        EllipsePath(cr, cx + side * 5 * s, cy + 4 * s, 1.8 * s, 2.4 * s);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.8 * s);
        cairo_move_to(cr, cx + side * 8.5 * s, cy - 0.5 * s);
        cairo_line_to(cr, cx + side * 2.5 * s, cy + 1 * s);
        cairo_stroke(cr);
    }
    // The mouth uses the ink and line width left by the loop above. Its right end is half a unit
    // higher than its left, for a slightly crooked look.
    cairo_move_to(cr, cx - 4 * s, cy + 11 * s);
    cairo_curve_to(cr, cx - 1 * s, cy + 13 * s, cx + 2 * s, cy + 13 * s, cx + 5 * s, cy + 10.5 * s);
    cairo_stroke(cr);
    // Wide-brimmed hunter's hat.
    EllipsePath(cr, cx, cy - 5 * s, 21 * s, 5 * s);
    // The hat has to follow the face, because the brim covers the forehead. The crown then covers
    // the middle of the brim, and the band covers the foot of the crown.
    FillGradientAndOutline(cr, cy - 10 * s, cy, Shade(palette::kHat, 1.5), palette::kHat, 2.4 * s);
    cairo_move_to(cr, cx - 11 * s, cy - 6 * s);
    cairo_curve_to(cr, cx - 11 * s, cy - 20 * s, cx - 6 * s, cy - 21 * s, cx, cy - 19 * s);
    cairo_curve_to(cr, cx + 6 * s, cy - 21 * s, cx + 11 * s, cy - 20 * s, cx + 11 * s, cy - 6 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - 21 * s, cy - 5 * s, Shade(palette::kHat, 1.5), palette::kHat, 2.4 * s);
    cairo_rectangle(cr, cx - 11 * s, cy - 10 * s, 22 * s, 3.5 * s);
    FillGradientAndOutline(cr, cy - 10 * s, cy - 6 * s, palette::kCoat, palette::kCoatDark, 1.5 * s);
}

void CoinPurse(cairo_t* cr, double cx, double cy, double s, cairo_font_face_t* face, const char* points) {
    LightPool(cr, cx, cy, 30 * s, palette::kGold, 0.45);
    cairo_move_to(cr, cx - 6 * s, cy - 12 * s);
    cairo_curve_to(cr, cx - 22 * s, cy - 4 * s, cx - 22 * s, cy + 16 * s, cx, cy + 16 * s);
    cairo_curve_to(cr, cx + 22 * s, cy + 16 * s, cx + 22 * s, cy - 4 * s, cx + 6 * s, cy - 12 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - 12 * s, cy + 16 * s, {0.62, 0.40, 0.22}, {0.38, 0.22, 0.12}, 2.2 * s);
    // The gathered neck reaches one unit below the top of the bag, which hides the seam between
    // the two shapes.
    cairo_move_to(cr, cx - 9 * s, cy - 19 * s);
    cairo_line_to(cr, cx + 9 * s, cy - 19 * s);
    cairo_line_to(cr, cx + 5 * s, cy - 11 * s);
    cairo_line_to(cr, cx - 5 * s, cy - 11 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - 19 * s, cy - 11 * s, {0.62, 0.40, 0.22}, {0.38, 0.22, 0.12}, 2 * s);
    TextStyle t;
    t.face = face;
    t.size = 15 * s;
    t.top = {1.0, 0.95, 0.7};
    t.bottom = palette::kGold;
    t.outlineWidth = 2 * s;
    // The bag is about 34 units across at its widest, so a limit of 32 keeps longer numbers on the
    // leather.
    t.size = FitSize(cr, points, t, 32 * s);
    DrawText(cr, points, cx, cy + 4 * s, t);
}

void HealthPotion(cairo_t* cr, double cx, double cy, double s, bool large) {
    // The size choice changes only the radius, 15 or 11 units, and the neck, cork and shine follow
    // from it. The large bottle also gets a cross.
    const double r = (large ? 15 : 11) * s;
    LightPool(cr, cx, cy + 4 * s, r * 2.2, palette::kBlood, 0.4);
    // The round body is centred 6 units below cy. With y growing downwards, the arc runs from the
    // upper right through the bottom to the upper left, leaving a gap at the top for the neck.
    cairo_arc(cr, cx, cy + 6 * s, r, -kPi * 0.32, kPi * 1.32);
    // The arc ends on the left, so the left corner of the neck has to come first. The other order
    // would cross the sides.
    cairo_line_to(cr, cx - r * 0.35, cy + 6 * s - r - 8 * s);
    cairo_line_to(cr, cx + r * 0.35, cy + 6 * s - r - 8 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - r, cy + r + 6 * s, {1.0, 0.4, 0.45}, {0.55, 0.02, 0.08}, 2.2 * s);
    // The cork starts 5 units above the neck and is 6 high, so it overlaps the neck by one unit.
    RoundedRect(cr, cx - r * 0.45, cy + 6 * s - r - 13 * s, r * 0.9, 6 * s, 2 * s);
    FillGradientAndOutline(cr, cy - r - 8 * s, cy - r - 2 * s, Shade(palette::kWood, 1.6), palette::kWood,
                           1.8 * s);
    SetColour(cr, {1, 1, 1}, 0.5);
    EllipsePath(cr, cx - r * 0.4, cy + 6 * s - r * 0.3, r * 0.18, r * 0.35);
    cairo_fill(cr);
    if (large) {
        SetColour(cr, {1, 1, 1}, 0.9);
        // Both bars of the cross are centred on the bottle's body and go into one fill. Two fills
        // would lay the translucent white down twice where they meet and leave a brighter square.
        cairo_rectangle(cr, cx - 2 * s, cy + 6 * s - 7 * s, 4 * s, 14 * s);
        cairo_rectangle(cr, cx - 7 * s, cy + 6 * s - 2 * s, 14 * s, 4 * s);
        cairo_fill(cr);
    }
}

void PowerCord(cairo_t* cr, double cx, double cy, double s) {
    LightPool(cr, cx, cy, 32 * s, palette::kCandle, 0.6);
    // A stroke consumes its path, so the curve is kept in a lambda and built once for each pass.
    // The 7 unit ink line goes first and the 3.5 unit light line on top, leaving a rim of 1.75 on
    // each side.
    auto path = [&](cairo_t* c) {
        cairo_move_to(c, cx - 18 * s, cy + 12 * s);
        cairo_curve_to(c, cx - 30 * s, cy - 8 * s, cx - 2 * s, cy - 20 * s, cx, cy - 4 * s);
        cairo_curve_to(c, cx + 2 * s, cy + 10 * s, cx + 26 * s, cy + 6 * s, cx + 20 * s, cy - 14 * s);
    };
    path(cr);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 7 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    path(cr);
    SetColour(cr, {1.0, 0.9, 0.5});
    cairo_set_line_width(cr, 3.5 * s);
    cairo_stroke(cr);
    // Handle.
    Stake(cr, cx - 20 * s, cy + 15 * s, 14 * s, 6 * s, 2.2);
    for (int i = 0; i < 5; ++i) {
        // Five sparks stand 72 degrees apart on a circle of 7 units round (cx + 20, cy - 14), the
        // far end of the cord.
        const double a = i * 2 * kPi / 5;
        SetColour(cr, {1, 1, 0.8}, 0.9);
        cairo_arc(cr, cx + 20 * s + std::cos(a) * 7 * s, cy - 14 * s + std::sin(a) * 7 * s, 1.4 * s, 0,
                  2 * kPi);
        cairo_fill(cr);
    }
}

void Zombie(cairo_t* cr, double cx, double cy, double s) {
    const Rgb skin = palette::kZombie, dark = palette::kZombieDark;
    // Legs.
    for (int side = -1; side <= 1; side += 2) {
        // The legs start at cy + 12, above even the highest notch of the ragged hem at cy + 13, so
        // the body painted next hides their tops.
        cairo_rectangle(cr, cx + side * 6 * s - 4 * s, cy + 12 * s, 8 * s, 26 * s);
        FillGradientAndOutline(cr, cy + 12 * s, cy + 38 * s, palette::kRags, Shade(palette::kRags, 0.6),
                               2 * s);
    }
    // Body in rags.
    cairo_move_to(cr, cx - 14 * s, cy - 8 * s);
    cairo_line_to(cr, cx + 12 * s, cy - 8 * s);
    cairo_line_to(cr, cx + 15 * s, cy + 16 * s);
    cairo_line_to(cr, cx + 8 * s, cy + 13 * s);
    cairo_line_to(cr, cx + 2 * s, cy + 18 * s);
    cairo_line_to(cr, cx - 6 * s, cy + 13 * s);
    cairo_line_to(cr, cx - 15 * s, cy + 17 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - 8 * s, cy + 18 * s, Shade(palette::kRags, 1.2), palette::kRags, 2.2 * s);
    // Arms reaching forward.
    for (int i = 0; i < 2; ++i) {
        // The arms sit 7 units apart and are 6 thick, so they don't overlap. They start inside the
        // body's outline and reach 28 units to the right, the way the zombie faces.
        const double y = cy - 4 * s + i * 7 * s;
        RoundedRect(cr, cx + 4 * s, y - 3 * s, 24 * s, 6 * s, 3 * s);
        FillGradientAndOutline(cr, y - 3 * s, y + 3 * s, skin, dark, 2 * s);
    }
    // Head, tilted.
    EllipsePath(cr, cx + 1 * s, cy - 18 * s, 10 * s, 11 * s);
    FillGradientAndOutline(cr, cy - 29 * s, cy - 7 * s, Shade(skin, 1.2), dark, 2.2 * s);
    SetColour(cr, palette::kEyeGlow);
    // One eye glows and the other is a smaller ink dot. The ink set for the second eye also
    // colours the mouth.
    cairo_arc(cr, cx + 5 * s, cy - 20 * s, 2.4 * s, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, palette::kInk);
    cairo_arc(cr, cx - 2 * s, cy - 20 * s, 2 * s, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_move_to(cr, cx - 3 * s, cy - 12 * s);
    cairo_line_to(cr, cx + 7 * s, cy - 13 * s);
    cairo_stroke(cr);
}

void Witch(cairo_t* cr, double cx, double cy, double s) {
    // Broom.
    SetColour(cr, palette::kInk);
    // The stick is stroked twice, 5 units of ink and then 2.6 of wood, which leaves an outline of
    // 1.2 on each side. The bristles follow, at the left end, so the witch flies to the right.
    cairo_set_line_width(cr, 5 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - 30 * s, cy + 14 * s);
    cairo_line_to(cr, cx + 30 * s, cy + 8 * s);
    cairo_stroke(cr);
    SetColour(cr, palette::kWood);
    cairo_set_line_width(cr, 2.6 * s);
    cairo_move_to(cr, cx - 30 * s, cy + 14 * s);
    cairo_line_to(cr, cx + 30 * s, cy + 8 * s);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 28 * s, cy + 10 * s);
    cairo_line_to(cr, cx - 44 * s, cy + 6 * s);
    cairo_line_to(cr, cx - 44 * s, cy + 24 * s);
    cairo_line_to(cr, cx - 28 * s, cy + 18 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy + 6 * s, cy + 24 * s, palette::kCandle, Shade(palette::kWood, 1.4), 2 * s);
    // Robe.
    cairo_move_to(cr, cx - 4 * s, cy - 14 * s);
    // The robe is painted over the broom and its hem falls just below the stick, so she appears to
    // sit astride it.
    cairo_curve_to(cr, cx + 8 * s, cy - 10 * s, cx + 10 * s, cy + 4 * s, cx + 6 * s, cy + 12 * s);
    cairo_line_to(cr, cx - 20 * s, cy + 16 * s);
    cairo_curve_to(cr, cx - 14 * s, cy + 4 * s, cx - 12 * s, cy - 8 * s, cx - 4 * s, cy - 14 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - 14 * s, cy + 16 * s, palette::kWitch, palette::kWitchDark, 2.2 * s);
    // Face with a long nose.
    EllipsePath(cr, cx, cy - 19 * s, 7 * s, 7.5 * s);
    FillGradientAndOutline(cr, cy - 26 * s, cy - 12 * s, palette::kWitchSkin,
                           Shade(palette::kWitchSkin, 0.75), 2 * s);
    // The nose begins inside the face and is drawn after it, so it covers the face's outline
    // there. With its tip 14 units to the right and just one eye, the head reads as a profile.
    cairo_move_to(cr, cx + 5 * s, cy - 20 * s);
    cairo_line_to(cr, cx + 14 * s, cy - 15 * s);
    cairo_line_to(cr, cx + 5 * s, cy - 16 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - 20 * s, cy - 15 * s, palette::kWitchSkin,
                           Shade(palette::kWitchSkin, 0.75), 1.6 * s);
    SetColour(cr, palette::kEyeGlow);
    cairo_arc(cr, cx + 2 * s, cy - 21 * s, 1.6 * s, 0, 2 * kPi);
    cairo_fill(cr);
    // Pointed hat.
    EllipsePath(cr, cx - 1 * s, cy - 25 * s, 13 * s, 3.5 * s);
    FillGradientAndOutline(cr, cy - 28 * s, cy - 21 * s, palette::kWitchDark, Shade(palette::kWitchDark, 0.6),
                           2 * s);
    cairo_move_to(cr, cx - 8 * s, cy - 26 * s);
    // The hat's tip bends back to (cx - 18, cy - 46), against the direction of flight. That makes
    // this figure taller above its centre than the zombie, so a caller needs more room overhead.
    cairo_curve_to(cr, cx - 6 * s, cy - 38 * s, cx - 10 * s, cy - 44 * s, cx - 18 * s, cy - 46 * s);
    cairo_curve_to(cr, cx - 4 * s, cy - 44 * s, cx + 4 * s, cy - 36 * s, cx + 6 * s, cy - 26 * s);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - 46 * s, cy - 26 * s, palette::kWitch, palette::kWitchDark, 2 * s);
}

void Skeleton(cairo_t* cr, double cx, double cy, double s) {
    const Rgb bone = palette::kBone;
    SetColour(cr, palette::kInk);
    // Each bone is a wide ink line with a narrower bone line on top, giving a rim of 1.5 units
    // whatever the thickness w. Bones are finished one at a time, so a later bone crosses over an
    // earlier one with its outline intact.
    auto boneLine = [&](double x0, double y0, double x1, double y1, double w) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, palette::kInk);
        cairo_set_line_width(cr, w + 3 * s);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
        SetColour(cr, bone);
        cairo_set_line_width(cr, w);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    };
    boneLine(cx - 5 * s, cy + 12 * s, cx - 9 * s, cy + 38 * s, 4 * s);
    boneLine(cx + 5 * s, cy + 12 * s, cx + 8 * s, cy + 38 * s, 4 * s);
    boneLine(cx, cy - 8 * s, cx, cy + 12 * s, 4 * s);
    // The three ribs lie at cy - 4, cy + 1 and cy + 6, across the spine drawn before them.
    for (int i = 0; i < 3; ++i)
        boneLine(cx - 9 * s, cy - 4 * s + i * 5 * s, cx + 9 * s, cy - 4 * s + i * 5 * s, 3 * s);
    // The pelvis comes after the legs and spine because all three meet it at cy + 12, and it
    // covers their ends.
    boneLine(cx - 10 * s, cy + 12 * s, cx + 10 * s, cy + 12 * s, 4 * s);
    boneLine(cx - 10 * s, cy - 7 * s, cx - 18 * s, cy + 10 * s, 3.5 * s);
    // This arm is stretched forward to the right while the other hangs down, so the figure extends
    // further right than left.
    boneLine(cx + 10 * s, cy - 7 * s, cx + 24 * s, cy - 2 * s, 3.5 * s);
    Skull(cr, cx, cy - 19 * s, 10 * s, bone);
}

}  // namespace gw::assetgen::ui
