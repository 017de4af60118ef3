/*
 * Paints night scenery straight onto the caller's cairo context, where later calls cover earlier
 * ones. Nothing is remembered between calls: places and sizes come as arguments, and irregular
 * shapes (hills, branches, mist, craters) take their variation from a Scatter made inside the
 * call. Solid shapes build a path, then fill it in one colour or pass it to
 * FillGradientAndOutline; soft light comes from LightPool or radial gradients. Source colour, line
 * width and line cap are left changed, so a caller must set its own before drawing.
 */
#include "ui/scenery.h"

#include <algorithm>
#include <cmath>

namespace gw::assetgen::ui {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

void NightSky(cairo_t* cr, double w, double h, double horizon) {
    // The gradient ends at the horizon, not at h; cairo pads a gradient with its last colour, so
    // the rest of the rectangle below stays kDusk. With horizon 470 the kNight stop falls at y =
    // 258.5.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.02, 0.07);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, palette::kNight.r, palette::kNight.g, palette::kNight.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, palette::kDusk.r, palette::kDusk.g, palette::kDusk.b);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

void Moon(cairo_t* cr, double cx, double cy, double r) {
    LightPool(cr, cx, cy, r * 3.2, palette::kMist, 0.35);
    LightPool(cr, cx, cy, r * 1.6, palette::kMoon, 0.35);
    // The small inner circle is shifted up and left by 0.3 r, which puts the brightest spot off
    // centre and makes the disc look round.
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(disc, 0, 1.0, 1.0, 0.96);
    cairo_pattern_add_color_stop_rgb(disc, 1, 0.80, 0.84, 0.95);
    cairo_set_source(cr, disc);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    // Craters.
    Scatter rnd(7);
    // The seed is fixed here, so callers cannot vary the craters, whose places and sizes scale
    // with r. A crater reaches at most 0.7 r + 0.16 r = 0.86 r from the centre and so stays inside
    // the disc.
    for (int i = 0; i < 7; ++i) {
        const double a = rnd.Range(0, 2 * kPi), d = rnd.Range(0.1, 0.7) * r, cr0 = rnd.Range(0.06, 0.16) * r;
        SetColour(cr, {0.62, 0.66, 0.80}, 0.45);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, cr0, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void Hills(cairo_t* cr, double w, double baseY, double height, Rgb c, unsigned seed) {
    Scatter rnd(seed);
    // Two sine waves make the ridge: f1 gives 1.5 to 2.5 broad swells across the width, f2 gives
    // 3.5 to 5.5 smaller ones, and a1 and a2 shift them sideways.
    const double a1 = rnd.Range(0, 6), a2 = rnd.Range(0, 6), f1 = rnd.Range(1.5, 2.5),
                 f2 = rnd.Range(3.5, 5.5);
    cairo_move_to(cr, 0, baseY + 50);
    for (double x = 0; x <= w; x += 4) {
        const double t = x / w * 2 * kPi;
        // The bracket runs from 0.1 to 1.0, so the ridge stays between baseY - height and baseY -
        // 0.1 * height. For baseY 470 and height 90 that is y = 380 to 461.
        const double y = baseY - height * (0.55 + 0.3 * std::sin(f1 * t + a1) + 0.15 * std::sin(f2 * t + a2));
        cairo_line_to(cr, x, y);
    }
    // The silhouette closes 50 below baseY; a scene has to cover that lower edge or let it run off
    // the picture.
    cairo_line_to(cr, w, baseY + 50);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

namespace {

// Strokes one limb and then calls itself for the limbs growing from its tip. Angles are in
// radians, counter-clockwise from the right, hence the minus before each sine, as cairo's y grows
// downwards. The colour is the caller's. rnd is passed by reference so that the whole tree draws
// from one sequence; copies would make subtrees repeat numbers.
void Branch(cairo_t* cr, double x, double y, double angle, double length, double width, int depth,
            Scatter& rnd) {
    const double x2 = x + std::cos(angle) * length, y2 = y - std::sin(angle) * length;
    const double bend = rnd.Range(-0.25, 0.25);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x, y);
    // Bend moves just the first control point. The curve still ends exactly at (x2, y2), where the
    // children start, and the round caps hide the joints.
    cairo_curve_to(cr, x + std::cos(angle + bend) * length * 0.5, y - std::sin(angle + bend) * length * 0.5,
                   x2, y2, x2, y2);
    cairo_stroke(cr);
    if (depth == 0) return;
    // Limbs fork in two near the trunk and in two or three from depth 2 down. Starting at depth 5
    // this gives 63 to 111 strokes, so a greater depth gets costly quickly.
    const int children = depth > 2 ? 2 : 2 + (rnd.Next() > 0.5 ? 1 : 0);
    for (int i = 0; i < children; ++i) {
        // The sign alternates, so the first two children part to opposite sides and a third joins
        // the side of the first.
        const double spread = rnd.Range(0.35, 0.8) * (i % 2 == 0 ? 1 : -1);
        Branch(cr, x2, y2, angle + spread, length * rnd.Range(0.55, 0.75), width * 0.62, depth - 1, rnd);
    }
}

}  // namespace

// A positive lean tilts the crown to the left and a negative one to the right, because it is added
// to the upward angle kPi / 2.
void DeadTree(cairo_t* cr, double x, double baseY, double height, double lean, unsigned seed) {
    Scatter rnd(seed);
    SetColour(cr, {0.03, 0.02, 0.06});
    // Roots and trunk flare.
    cairo_move_to(cr, x - height * 0.12, baseY);
    cairo_curve_to(cr, x - height * 0.04, baseY - height * 0.05, x - height * 0.04, baseY - height * 0.2,
                   x - height * 0.03, baseY - height * 0.3);
    cairo_line_to(cr, x + height * 0.03, baseY - height * 0.3);
    cairo_curve_to(cr, x + height * 0.04, baseY - height * 0.2, x + height * 0.05, baseY - height * 0.05,
                   x + height * 0.13, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The first limb starts at 0.25 of the height, below the trunk's flat top at 0.3, so the two
    // overlap without a gap. For height 300 it starts 75 up inside a trunk 90 tall, and is 19.5
    // wide against the trunk's 18.
    Branch(cr, x, baseY - height * 0.25, kPi / 2 + lean, height * 0.42, height * 0.065, 5, rnd);
}

// The top of the stone lies at baseY - h. Kinds 0 and 2 put their shoulders w / 2 below the top,
// so h should be more than w / 2.
void Grave(cairo_t* cr, double cx, double baseY, double w, double h, int kind, Rgb c) {
    const double x = cx - w / 2, top = baseY - h;
    switch (kind) {
        case 0:
            cairo_move_to(cr, x, baseY);
            cairo_line_to(cr, x, top + w / 2);
            // With y downwards, going from kPi to 2 * kPi passes over the top, so the arc's
            // highest point is exactly at top.
            cairo_arc(cr, cx, top + w / 2, w / 2, kPi, 2 * kPi);
            cairo_line_to(cr, x + w, baseY);
            cairo_close_path(cr);
            break;
        case 1: {
            const double bar = w * 0.28;
            // Both rectangles run in the same direction, so the default winding rule fills their
            // crossing as well.
            cairo_rectangle(cr, cx - bar / 2, top, bar, h);
            cairo_rectangle(cr, x, top + h * 0.22, w, bar);
            break;
        }
        // Any kind other than 0 or 1 lands here, which lets callers pass i % 3.
        default:
            cairo_move_to(cr, x, baseY);
            cairo_line_to(cr, x + w * 0.12, top + w * 0.5);
            cairo_line_to(cr, cx, top);
            cairo_line_to(cr, x + w * 0.88, top + w * 0.5);
            cairo_line_to(cr, x + w, baseY);
            cairo_close_path(cr);
            break;
    }
    SetColour(cr, c);
    // Preserve keeps the path for the outline; a plain fill would clear it and leave nothing to
    // stroke.
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void IronFence(cairo_t* cr, double x0, double x1, double baseY, double h) {
    SetColour(cr, {0.02, 0.02, 0.05});
    cairo_set_line_width(cr, 3);
    for (int rail = 0; rail < 2; ++rail) {
        const double y = baseY - h * (rail == 0 ? 0.25 : 0.75);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    cairo_stroke(cr);
    // The spikes rise 8 above baseY - h, so the fence is h + 8 tall in all. From 0 to 800 the bars
    // stand at 6, 22 and so on up to 790, which makes 50.
    for (double x = x0 + 6; x < x1; x += 16) {
        cairo_rectangle(cr, x - 1.5, baseY - h, 3, h);
        cairo_fill(cr);
        cairo_move_to(cr, x - 4, baseY - h + 2);
        cairo_line_to(cr, x, baseY - h - 8);
        cairo_line_to(cr, x + 4, baseY - h + 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Lays 26 soft ellipses over one another. Alpha is the strength at the centre of one puff, so
// overlaps look denser. Thickness spreads the centres only; a puff reaches up to 18 further, so
// thickness 40 covers about y - 38 to y + 38.
void Mist(cairo_t* cr, double w, double y, double thickness, double alpha, unsigned seed) {
    Scatter rnd(seed);
    for (int i = 0; i < 26; ++i) {
        const double cx = rnd.Range(-40, w + 40), cy = y + rnd.Range(-thickness / 2, thickness / 2);
        const double rx = rnd.Range(60, 140), ry = rnd.Range(8, 18);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Stretches a circle of radius ry into an ellipse rx wide on each side. The gradient is
        // set while the scale is active, so it stretches along and still fades to nothing at the
        // rim.
        cairo_scale(cr, rx / ry, 1);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, ry);
        cairo_pattern_add_color_stop_rgba(p, 0, palette::kMist.r, palette::kMist.g, palette::kMist.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, palette::kMist.r, palette::kMist.g, palette::kMist.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, ry, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

// Span is the distance between the wing tips. The outline goes along the left wing and back over
// the right with mirrored offsets, so a change to one side needs the same change on the other.
void Bat(cairo_t* cr, double cx, double cy, double span) {
    const double s = span / 2;
    cairo_move_to(cr, cx, cy - s * 0.12);
    cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.45, cx - s * 0.7, cy - s * 0.5, cx - s, cy - s * 0.2);
    cairo_curve_to(cr, cx - s * 0.8, cy - s * 0.1, cx - s * 0.7, cy, cx - s * 0.62, cy + s * 0.12);
    cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.02, cx - s * 0.35, cy + s * 0.05, cx - s * 0.3,
                   cy + s * 0.15);
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.02, cx - s * 0.1, cy + s * 0.1, cx, cy + s * 0.2);
    cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.1, cx + s * 0.2, cy + s * 0.02, cx + s * 0.3, cy + s * 0.15);
    cairo_curve_to(cr, cx + s * 0.35, cy + s * 0.05, cx + s * 0.5, cy - s * 0.02, cx + s * 0.62,
                   cy + s * 0.12);
    cairo_curve_to(cr, cx + s * 0.7, cy, cx + s * 0.8, cy - s * 0.1, cx + s, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 0.5, cx + s * 0.3, cy - s * 0.45, cx, cy - s * 0.12);
    cairo_close_path(cr);
    SetColour(cr, {0.02, 0.01, 0.04});
    cairo_fill(cr);
}

void Pumpkin(cairo_t* cr, double cx, double cy, double r, bool lit) {
    if (lit) LightPool(cr, cx, cy, r * 2.2, palette::kFlame, 0.5);
    // Ribs, back to front.
    const double ribs[5][2] = {{-0.55, 0.55}, {0.55, 0.55}, {-0.28, 0.7}, {0.28, 0.7}, {0, 0.75}};
    // Each pair is a rib's sideways offset and half-width in units of r. The outermost ribs reach
    // 0.55 + 0.55 = 1.1 r, and the middle one comes last so that it overlaps its neighbours.
    for (const auto& rib : ribs) {
        cairo_save(cr);
        cairo_translate(cr, cx + rib[0] * r, cy);
        cairo_scale(cr, rib[1], 0.82);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        // The scale is undone before painting: the path keeps its oval shape, while the outline
        // gets an even width and the gradient uses unscaled coordinates.
        cairo_restore(cr);
        FillGradientAndOutline(cr, cy - r, cy + r, {1.0, 0.55, 0.12}, {0.65, 0.25, 0.04}, 2.5);
    }
    // Stem.
    cairo_move_to(cr, cx - r * 0.1, cy - r * 0.75);
    cairo_curve_to(cr, cx - r * 0.05, cy - r * 1.05, cx + r * 0.15, cy - r * 1.15, cx + r * 0.25,
                   cy - r * 1.1);
    cairo_line_to(cr, cx + r * 0.12, cy - r * 0.75);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - r * 1.1, cy - r * 0.7, {0.35, 0.45, 0.15}, {0.2, 0.25, 0.08}, 2);
    // Carved face, lit from inside.
    const Rgb inside = lit ? Rgb{1.0, 0.9, 0.35} : Rgb{0.25, 0.08, 0.02};
    // The eyes are left as open business in the current path; the mouth joins them below, and one
    // fill and one stroke paint the whole face.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * r * 0.18, cy - r * 0.12);
        cairo_line_to(cr, cx + side * r * 0.48, cy - r * 0.12);
        cairo_line_to(cr, cx + side * r * 0.33, cy - r * 0.42);
        cairo_close_path(cr);
    }
    cairo_move_to(cr, cx - r * 0.55, cy + r * 0.15);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.55, cx + r * 0.3, cy + r * 0.55, cx + r * 0.55,
                   cy + r * 0.15);
    cairo_line_to(cr, cx + r * 0.3, cy + r * 0.25);
    cairo_line_to(cr, cx + r * 0.18, cy + r * 0.12);
    cairo_line_to(cr, cx + r * 0.05, cy + r * 0.28);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.14);
    cairo_line_to(cr, cx - r * 0.25, cy + r * 0.27);
    cairo_close_path(cr);
    SetColour(cr, inside);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Candle(cairo_t* cr, double cx, double baseY, double h, double w) {
    // Centred about halfway up the flame and drawn first, so the candle stays crisp on top. With
    // baseY 405, h 46 and w 14 the light sits at y = 346.4 and the flame spans 334.6 to 357.
    LightPool(cr, cx, baseY - h - w * 0.9, w * 3.5, palette::kCandle, 0.55);
    cairo_rectangle(cr, cx - w / 2, baseY - h, w, h);
    FillGradientAndOutline(cr, baseY - h, baseY, palette::kBone, {0.75, 0.70, 0.58}, 2);
    // Flame.
    const double fy = baseY - h - 2;
    cairo_move_to(cr, cx, fy - w * 1.6);
    cairo_curve_to(cr, cx + w * 0.55, fy - w * 0.8, cx + w * 0.45, fy, cx, fy);
    cairo_curve_to(cr, cx - w * 0.45, fy, cx - w * 0.55, fy - w * 0.8, cx, fy - w * 1.6);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, fy - w * 1.6, fy, {1.0, 0.97, 0.7}, palette::kFlame, 1.2);
}

void Skull(cairo_t* cr, double cx, double cy, double r, Rgb bone) {
    // The arc runs over the crown and stops below the centre on both sides; the straight lines
    // then narrow to a jaw 1.1 r wide. The skull spans cy - 1.1 r to cy + 0.85 r.
    cairo_arc(cr, cx, cy - r * 0.1, r, kPi * 0.85, kPi * 2.15);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.85);
    cairo_line_to(cr, cx - r * 0.55, cy + r * 0.85);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, cy - r, cy + r, bone, Mix(bone, kPanel, 0.4), std::max(1.5, r * 0.12));
    SetColour(cr, palette::kInk);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.38, cy + r * 0.05);
        cairo_scale(cr, 1, 1.15);
        cairo_arc(cr, 0, 0, r * 0.24, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.5);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The lower limit keeps the teeth visible on small skulls; it applies when r is below about
    // 14.
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * r * 0.17, cy + r * 0.65);
        cairo_line_to(cr, cx + i * r * 0.17, cy + r * 0.85);
    }
    cairo_stroke(cr);
}

}  // namespace gw::assetgen::ui
