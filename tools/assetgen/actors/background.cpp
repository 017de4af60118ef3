// "data/GameBack.dat": four 800 x 600 tiles cut from one periodic panorama,
// so that they join when placed 797 px apart and repeat 1 -> 4 -> 1.
#include <cmath>
#include <functional>

#include "actors/actor_files.h"
#include "actors/pack_writer.h"
#include "common/canvas.h"
#include "common/palette.h"

namespace gw::assetgen {
namespace {

// Tiles are 800 px wide but start 797 px apart, so each shares its last 3 columns with the start
// of the next one. A change to the step moves the period and every seam with it.
constexpr int kTileW = 800, kTileH = 600, kStep = 797, kTiles = 4;
constexpr int kPeriod = kStep * kTiles;  // 3188: tile 4 is followed by tile 1 again
constexpr double kGround = 545;          // feet of everyone standing on the ground

// A periodic profile: whole numbers of waves over the period.
double Ridge(double x, double base, std::initializer_list<std::pair<int, double>> waves, double phase) {
    // Whole cycle counts make the height at x and at x + kPeriod equal, which is what closes the
    // panorama. The growing k shifts each wave by one more radian, so that they don't all start in
    // step. The result strays from base by at most the sum of the amplitudes: 22 + 9 + 4 = 35 px
    // for the far hills, that is rows 383 to 453.
    double y = base;
    int k = 0;
    for (auto [cycles, amplitude] : waves)
        y += amplitude * std::sin(2 * M_PI * cycles * x / kPeriod + phase + k++);
    return y;
}

void FillProfile(cairo_t* cr, const std::function<double(double)>& profile, Rgb top, Rgb bottom, double y0) {
    // The crest is built twice because cairo_fill consumes the path, and because the second pass
    // has to stay open: stroking the closed shape would also draw a line down the sides and along
    // the bottom. Its last point is exactly kPeriod + 10, as -6 + 801 * 4 = 3198, so the side
    // drops straight down.
    auto ridge = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -10, profile(-10));
        for (int x = -6; x <= kPeriod + 10; x += 4) cairo_line_to(cr, x, profile(x));
    };
    ridge();
    cairo_line_to(cr, kPeriod + 10, kTileH);
    cairo_line_to(cr, -10, kTileH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, kTileH);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Moonlight catching the crest.
    ridge();
    SetColour(cr, palette::kMist, 0.45);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Draws one limb from (x, y) and then its forks from the limb's far end. The angle is in radians
// from straight up, positive to the right. It strokes with the colour already set on the context,
// so the caller must choose that first.
void Branch(cairo_t* cr, Scatter& rnd, double x, double y, double angle, double length, double width,
            int depth) {
    const double x2 = x + std::sin(angle) * length, y2 = y - std::cos(angle) * length;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x, y);
    // The bend pushes the two control points to opposite sides, giving a slight S shape, while the
    // end point stays fixed so the forks still meet the limb.
    const double bend = rnd.Range(-0.25, 0.25) * length;
    cairo_curve_to(cr, x + bend * 0.3, y - length * 0.4, x2 - bend, y2 + length * 0.3, x2, y2);
    cairo_stroke(cr);
    // Depth falls by one per level and 0 marks a twig without forks. Starting from 4, the levels
    // hold 1, 2, 4, 8 to 12 and 16 to 36 limbs, so one more level would at least double the twigs.
    if (depth == 0) return;
    const int forks = depth > 2 ? 2 : 2 + (rnd.Next() < 0.4 ? 1 : 0);
    for (int i = 0; i < forks; ++i) {
        // Centres the forks on the parent's direction: two forks get -0.5 and 0.5, three get -1, 0
        // and 1, each times its own random factor. A pair thus leaves at about 0.25 to 0.45
        // radians to either side before the small extra jitter.
        const double spread = (i - (forks - 1) / 2.0) * rnd.Range(0.5, 0.9);
        Branch(cr, rnd, x2, y2, angle + spread + rnd.Range(-0.15, 0.15), length * rnd.Range(0.6, 0.78),
               width * 0.62, depth - 1);
    }
}

void DeadTree(cairo_t* cr, double x, double baseY, double height, std::uint32_t seed, Rgb colour) {
    Scatter rnd(seed);
    SetColour(cr, colour);
    // Roots flare into the ground.
    cairo_new_path(cr);
    cairo_move_to(cr, x - height * 0.09, baseY + 2);
    cairo_curve_to(cr, x - height * 0.03, baseY - 4, x - height * 0.03, baseY - height * 0.2, x,
                   baseY - height * 0.3);
    cairo_curve_to(cr, x + height * 0.03, baseY - height * 0.2, x + height * 0.03, baseY - 4,
                   x + height * 0.1, baseY + 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    Branch(cr, rnd, x, baseY, rnd.Range(-0.1, 0.1), height * 0.42, height * 0.07, 4);
}

void Moon(cairo_t* cr, double x, double y, double r) {
    // Both glows go down before the disc, the wide faint one first, so that the disc's edge stays
    // crisp on top of them.
    SoftGlow(cr, x, y, r * 4.5, palette::kMist, 0.35);
    SoftGlow(cr, x, y, r * 1.8, palette::kMoon, 0.5);
    EllipsePath(cr, x, y, r, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.82, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Crater centres and radii are fractions of the moon's radius. Each centre's distance plus its
    // radius stays below 1, so no crater crosses the rim; the farthest reaches about 0.63.
    const double craters[][3] = {{-0.3, -0.2, 0.18}, {0.25, 0.1, 0.22}, {-0.1, 0.4, 0.12}, {0.35, -0.4, 0.1}};
    for (const auto& c : craters) {
        EllipsePath(cr, x + c[0] * r, y + c[1] * r, c[2] * r, c[2] * r);
        SetColour(cr, {0.62, 0.66, 0.84}, 0.55);
        cairo_fill(cr);
    }
}

void Cloud(cairo_t* cr, double x, double y, double w, double alpha) {
    // Five flat ellipses 0.18 w apart, each 0.44 w wide, overlap and are blended one by one, so
    // the middle of the cloud gets denser than its ends. At an alpha of 0.55, two layers already
    // cover about 0.8. The whole cloud is 1.16 w wide.
    for (int i = 0; i < 5; ++i) {
        EllipsePath(cr, x + (i - 2) * w * 0.18, y + ((i % 2) ? -w * 0.02 : w * 0.015), w * 0.22, w * 0.045);
        SetColour(cr, {0.36, 0.32, 0.58}, alpha);
        cairo_fill(cr);
    }
}

void Chapel(cairo_t* cr, double x, double baseY, Rgb colour) {
    SetColour(cr, colour);
    // Walls, roofs and cross form one path with a single fill. The parts overlap, and they stay
    // solid because all run in the same direction under cairo's default winding rule; a triangle
    // drawn the other way round would cut a hole where it meets a wall.
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 40, baseY - 46, 62, 50);  // nave
    cairo_move_to(cr, x - 46, baseY - 44);
    cairo_line_to(cr, x - 9, baseY - 70);
    cairo_line_to(cr, x + 28, baseY - 44);
    cairo_close_path(cr);
    cairo_rectangle(cr, x + 18, baseY - 96, 24, 100);  // tower
    cairo_move_to(cr, x + 14, baseY - 94);
    cairo_line_to(cr, x + 30, baseY - 136);
    cairo_line_to(cr, x + 46, baseY - 94);
    cairo_close_path(cr);
    cairo_rectangle(cr, x + 28.5, baseY - 152, 3, 16);  // cross
    cairo_rectangle(cr, x + 24, baseY - 147, 12, 3);
    cairo_fill(cr);
    // One lit window.
    RoundedRect(cr, x + 26, baseY - 80, 8, 14, 3);
    SetColour(cr, palette::kCandle, 0.9);
    cairo_fill(cr);
    SoftGlow(cr, x + 30, baseY - 73, 22, palette::kCandle, 0.35);
}

void Headstone(cairo_t* cr, double x, double baseY, double h, bool cross, Rgb colour) {
    SetColour(cr, colour);
    if (cross) {
        cairo_rectangle(cr, x - h * 0.08, baseY - h, h * 0.16, h);
        cairo_rectangle(cr, x - h * 0.3, baseY - h * 0.75, h * 0.6, h * 0.15);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, x - h * 0.35, baseY);
        cairo_line_to(cr, x - h * 0.35, baseY - h * 0.65);
        // In cairo's downward y axis, the arc from pi to 2 pi passes over the top. Its radius of
        // 0.35 h on sides of 0.65 h brings the stone to exactly h.
        cairo_arc(cr, x, baseY - h * 0.65, h * 0.35, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + h * 0.35, baseY);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// The wings mirror each other about x and s is the reach of one wing, so a bat of size 9 is 18 px
// across.
void Bat(cairo_t* cr, double x, double y, double s) {
    SetColour(cr, palette::kInk);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.4, y - s * 0.5, x - s * 0.8, y - s * 0.3, x - s, y - s * 0.1);
    cairo_curve_to(cr, x - s * 0.7, y, x - s * 0.5, y + s * 0.05, x - s * 0.3, y + s * 0.2);
    cairo_line_to(cr, x, y + s * 0.1);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.2);
    cairo_curve_to(cr, x + s * 0.5, y + s * 0.05, x + s * 0.7, y, x + s, y - s * 0.1);
    cairo_curve_to(cr, x + s * 0.8, y - s * 0.3, x + s * 0.4, y - s * 0.5, x, y);
    cairo_fill(cr);
}

// Everything that repeats; called three times, shifted by a period, so that
// shapes crossing the seam appear on both sides of it.
void DrawScenery(cairo_t* cr) {
    // The generator is created anew with a fixed seed on each call, so the three shifted copies
    // get the same stars. One kept between calls would put different stars on the two sides of the
    // seam.
    Scatter stars(5);
    for (int i = 0; i < 260; ++i) {
        const double x = stars.Range(0, kPeriod), y = stars.Range(0, 380), r = stars.Range(0.5, 1.6);
        // Stars fade towards the horizon: at row 0 the factor is 1, at row 380 it is about 0.17.
        SetColour(cr, palette::kMoon, stars.Range(0.3, 0.9) * (1 - y / 460));
        EllipsePath(cr, x, y, r, r);
        cairo_fill(cr);
    }
    Moon(cr, 1150, 150, 52);
    const double clouds[][3] = {
        {300, 120, 260}, {1060, 190, 300}, {1750, 90, 220}, {2500, 160, 320}, {2950, 70, 200}};
    for (const auto& c : clouds) Cloud(cr, c[0], c[1], c[2], 0.55);
    const double bats[][3] = {{700, 120, 9}, {735, 140, 7}, {1300, 260, 8}, {2300, 80, 10}, {2330, 105, 7}};
    for (const auto& b : bats) Bat(cr, b[0], b[1], b[2]);

    // Far hills with the chapel, mist, near hills with trees and crosses.
    auto far = [](double x) { return Ridge(x, 418, {{3, 22}, {7, 9}, {13, 4}}, 0.7); };
    FillProfile(cr, far, Mix(palette::kHill, palette::kMist, 0.3), palette::kHill, 380);
    // The base lies 6 px below the ridge, so the walls reach into the slope and leave no gap where
    // the hill falls away under them.
    Chapel(cr, 2160, far(2160) + 6, Shade(palette::kHill, 0.8));
    for (int i = 0; i < 14; ++i) {
        // Fourteen stones 227 px apart run from 90 to 3041. The next copy's first stone is at
        // 3278, a gap of 237 px, so the spacing looks even across the seam. Crosses and rounded
        // stones alternate, with heights cycling through 10, 13 and 16 px.
        const double x = 90 + i * 227.0;
        Headstone(cr, x, far(x) + 3, 10 + (i % 3) * 3, i % 2 == 0, Shade(palette::kHill, 0.8));
    }
    cairo_pattern_t* mist = cairo_pattern_create_linear(0, 400, 0, 520);
    cairo_pattern_add_color_stop_rgba(mist, 0, 0.55, 0.60, 0.85, 0);
    cairo_pattern_add_color_stop_rgba(mist, 0.6, 0.55, 0.60, 0.85, 0.16);
    cairo_pattern_add_color_stop_rgba(mist, 1, 0.55, 0.60, 0.85, 0);
    cairo_set_source(cr, mist);
    // The band is exactly one period wide so that the shifted copies meet without overlapping;
    // translucent mist laid down twice would show as a brighter stripe at the seam.
    cairo_rectangle(cr, 0, 400, kPeriod, 120);
    cairo_fill(cr);
    cairo_pattern_destroy(mist);

    auto near = [](double x) { return Ridge(x, 486, {{2, 14}, {5, 10}, {11, 5}}, 2.1); };
    const double trees[][3] = {{140, 230, 3},  {610, 170, 4},  {980, 260, 5}, {1480, 200, 6},
                               {1900, 240, 7}, {2420, 180, 8}, {2800, 250, 9}};
    // The trees come before the near hills, whose fill then covers the trunks' feet, sunk 8 px
    // below the crest.
    for (const auto& t : trees)
        DeadTree(cr, t[0], near(t[0]) + 8, t[1], static_cast<std::uint32_t>(t[2]),
                 Shade(palette::kHillNear, 0.7));
    FillProfile(cr, near, Mix(palette::kHillNear, palette::kDusk, 0.6), palette::kHillNear, 460);
    // A broken iron fence along the near hills.
    SetColour(cr, Shade(palette::kIron, 0.9));
    for (double x = 0; x < kPeriod; x += 14) {
        // Leaves gaps in the fence: of every 50 posts, those at offsets 0 to 420 stand, which
        // makes 31, and the next 19 are skipped. The last post before the seam, at 3178, has
        // offset 378 and stands, so the fence runs on into the next copy.
        if (std::fmod(x, 700) > 420) continue;
        // Each post takes its own ground height, so the fence follows the slope in small steps.
        // The shaft rises 4 px above the crest and its point 11 px.
        const double base = near(x) + 30;
        cairo_rectangle(cr, x, base - 34, 2.2, 34);
        cairo_move_to(cr, x - 2, base - 34);
        cairo_line_to(cr, x + 1.1, base - 41);
        cairo_line_to(cr, x + 4.2, base - 34);
        cairo_fill(cr);
        cairo_rectangle(cr, x, base - 28, 14, 2);
        cairo_rectangle(cr, x, base - 10, 14, 2);
        cairo_fill(cr);
    }
}

// The ground the actors walk on: its top is row 545.
void DrawGroundBase(cairo_t* cr) {
    // Nothing here varies along x, so one pass over the period is enough and no shifted copies are
    // needed.
    cairo_rectangle(cr, 0, kGround, kPeriod, kTileH - kGround);
    cairo_pattern_t* earth = cairo_pattern_create_linear(0, kGround, 0, kTileH);
    cairo_pattern_add_color_stop_rgb(earth, 0, 0.20, 0.15, 0.22);
    cairo_pattern_add_color_stop_rgb(earth, 1, 0.08, 0.06, 0.10);
    cairo_set_source(cr, earth);
    cairo_fill(cr);
    cairo_pattern_destroy(earth);
    SetColour(cr, palette::kGrass);
    cairo_rectangle(cr, 0, kGround - 1, kPeriod, 6);
    cairo_fill(cr);
    SetColour(cr, palette::kInk, 0.5);
    cairo_rectangle(cr, 0, kGround + 5, kPeriod, 1.5);
    cairo_fill(cr);
}

void DrawGroundDetails(cairo_t* cr) {
    // A fixed seed per call again, so that a stone or blade cut by the seam is completed by the
    // neighbouring copy.
    Scatter rnd(11);
    // Stones and the odd bone in the soil.
    for (int i = 0; i < 90; ++i) {
        const double x = rnd.Range(0, kPeriod), y = rnd.Range(kGround + 12, kTileH - 4);
        EllipsePath(cr, x, y, rnd.Range(3, 9), rnd.Range(2, 5));
        SetColour(cr, Mix(palette::kStoneDark, palette::kEarth, rnd.Range(0, 0.6)));
        // Keeps the path after filling, so that the same ellipse can be outlined.
        cairo_fill_preserve(cr);
        SetColour(cr, palette::kInk, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const double x = rnd.Range(0, kPeriod), y = rnd.Range(kGround + 20, kTileH - 10),
                     a = rnd.Range(-0.6, 0.6);
        // The bone is drawn around the origin and placed by the transform, so shaft and knuckles
        // turn together. Restoring afterwards keeps the rotation from adding up over the twelve
        // bones.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        SetColour(cr, Shade(palette::kBoneShade, 0.8));
        cairo_rectangle(cr, -7, -1.3, 14, 2.6);
        cairo_fill(cr);
        for (int s = -1; s <= 1; s += 2) {
            EllipsePath(cr, s * 7, -1.5, 2, 2);
            EllipsePath(cr, s * 7, 1.5, 2, 2);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // Grass along the top edge, a little above the walking line.
    for (double x = 0; x < kPeriod; x += rnd.Range(3, 6)) {
        const double h = rnd.Range(4, 11), lean = rnd.Range(-3, 3);
        // Blades are rooted at row 548, inside the grass band of rows 544 to 550, so their feet
        // blend in; the tips end between rows 534 and 541.
        cairo_move_to(cr, x - 2, kGround + 3);
        cairo_line_to(cr, x + lean, kGround - h);
        cairo_line_to(cr, x + 2, kGround + 3);
        SetColour(cr, Mix(palette::kGrass, palette::kMist, rnd.Range(0, 0.25)));
        cairo_fill(cr);
    }
}

}  // namespace

void BuildGameBackground(AssetSet& out) {
    Canvas panorama(kPeriod, kTileH);
    cairo_t* cr = panorama.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 470);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::kNight.r, palette::kNight.g, palette::kNight.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, palette::kDusk.r, palette::kDusk.g, palette::kDusk.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.30, 0.20, 0.45);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The canvas clips each copy to the panorama, so the outer two contribute just what reaches
    // over its left or right edge.
    for (int shift : {-kPeriod, 0, kPeriod}) {
        cairo_save(cr);
        cairo_translate(cr, shift, 0);
        DrawScenery(cr);
        cairo_restore(cr);
    }
    // The ground has to follow all the scenery copies, because the hills are filled down to the
    // bottom of the picture. Its details follow in a second loop, or the earth would cover them.
    DrawGroundBase(cr);
    for (int shift : {-kPeriod, 0, kPeriod}) {
        cairo_save(cr);
        cairo_translate(cr, shift, 0);
        DrawGroundDetails(cr);
        cairo_restore(cr);
    }
    cairo_surface_flush(panorama.surface());

    PackWriter pack("GameBack.dat", kTiles);
    for (int i = 0; i < kTiles; ++i) {
        Canvas tile(kTileW, kTileH);
        // The second copy fills the columns past the panorama's end. Tile index 3 starts at 2391
        // and needs columns up to 3190, but the panorama stops at 3187; with the shift, columns 0
        // to 2 land at 797 to 799 of the tile. For the other tiles that copy falls wholly outside.
        for (int shift : {0, kPeriod}) {
            cairo_set_source_surface(tile.cr(), panorama.surface(), -i * kStep + shift, 0);
            cairo_paint(tile.cr());
        }
        pack.Set(i, tile.Finish(""), kTileW, kTileH);
    }
    pack.AddTo(out);
}

}  // namespace gw::assetgen
