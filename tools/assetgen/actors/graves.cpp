// "data/Graves.dat": a single gravestone (103 x 127) and a long row of graves
// behind an iron fence (1055 x 132). Scenery behind the actors.
#include <cmath>

#include "actors/actor_files.h"
#include "actors/pack_writer.h"
#include "actors/stonework.h"
#include "common/canvas.h"

namespace gw::assetgen {
namespace {

// Each size is used both for the canvas and for the pack entry, so the two can't drift apart.
constexpr int kStoneW = 103, kStoneH = 127;
constexpr int kRowW = 1055, kRowH = 132;

// The height is that of the control points; the curve itself peaks at three quarters of it, so 22
// gives a mound 16.5 px high.
void Mound(cairo_t* cr, double cx, double base, double halfWidth, double height, std::uint32_t seed) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - halfWidth, base);
    cairo_curve_to(cr, cx - halfWidth * 0.6, base - height, cx + halfWidth * 0.6, base - height,
                   cx + halfWidth, base);
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kEarth, 1.8);
    Moss(cr, cx - halfWidth + 4, cx + halfWidth - 4, base - 1, false, seed);
}

// A rounded headstone with an engraved cross, centred on cx, standing on base.
void Headstone(cairo_t* cr, double cx, double base, double w, double h, double lean, std::uint32_t seed) {
    cairo_save(cr);
    // The origin moves to the middle of the foot, so the stone leans about the point where it
    // meets the ground.
    cairo_translate(cr, cx, base);
    cairo_rotate(cr, lean);
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, 0);
    cairo_line_to(cr, -w / 2, -h + w / 2);
    // The half circle of radius w / 2 closes the top at exactly h, which requires h to be at least
    // w / 2. For 70 by 108 the straight sides are 73 px high.
    cairo_arc(cr, 0, -h + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, w / 2, 0);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, -h, 0, palette::kStoneLit, palette::kStoneDark, 2.2);
    // Engraved cross and lines of a worn epitaph.
    const double cy = -h + w * 0.55;
    SetColour(cr, palette::kInk, 0.7);
    cairo_rectangle(cr, -w * 0.05, cy - w * 0.2, w * 0.1, w * 0.45);
    cairo_rectangle(cr, -w * 0.17, cy - w * 0.08, w * 0.34, w * 0.09);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.3);
    for (int k = 0; k < 3; ++k) {
        const double y = cy + w * 0.45 + k * 7;
        if (y > -6) break;
        cairo_move_to(cr, -w * 0.3 + k * 2, y);
        cairo_line_to(cr, w * 0.3 - k * 3, y);
    }
    cairo_stroke(cr);
    Crack(cr, w * 0.25, -h + w * 0.2, h * 0.35, seed);
    // The moss gets a seed of its own, next to the one the crack uses.
    Moss(cr, -w / 2 + 2, w / 2 - 2, 0, false, seed + 1);
    cairo_restore(cr);
}

void StoneCross(cairo_t* cr, double cx, double base, double h, double lean) {
    cairo_save(cr);
    cairo_translate(cr, cx, base);
    cairo_rotate(cr, lean);
    cairo_new_path(cr);
    // t is the thickness of both beams. The cross is traced as one contour, not as two rectangles,
    // so that no ink line runs through the joint. At h = 80 the beams are 11.2 px thick, and the
    // arms span 48 px between 49.6 and 60.8 px above the ground.
    const double t = h * 0.14;
    cairo_move_to(cr, -t / 2, 0);
    cairo_line_to(cr, -t / 2, -h * 0.62);
    cairo_line_to(cr, -h * 0.3, -h * 0.62);
    cairo_line_to(cr, -h * 0.3, -h * 0.62 - t);
    cairo_line_to(cr, -t / 2, -h * 0.62 - t);
    cairo_line_to(cr, -t / 2, -h);
    cairo_line_to(cr, t / 2, -h);
    cairo_line_to(cr, t / 2, -h * 0.62 - t);
    cairo_line_to(cr, h * 0.3, -h * 0.62 - t);
    cairo_line_to(cr, h * 0.3, -h * 0.62);
    cairo_line_to(cr, t / 2, -h * 0.62);
    cairo_line_to(cr, t / 2, 0);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, -h, 0, palette::kStoneLit, palette::kStone, 2);
    cairo_restore(cr);
}

void Obelisk(cairo_t* cr, double cx, double base, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 11, base);
    cairo_line_to(cr, cx - 7, base - h + 12);
    cairo_line_to(cr, cx, base - h);
    cairo_line_to(cr, cx + 7, base - h + 12);
    cairo_line_to(cr, cx + 11, base);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, base - h, base, palette::kStoneLit, palette::kStoneDark, 2);
    // The plinth goes over the foot of the shaft and hides its lower outline.
    cairo_rectangle(cr, cx - 15, base - 8, 30, 8);
    FillAndOutline(cr, palette::kStone, 1.8);
}

PictureRecord DrawSingleGrave() {
    Canvas canvas(kStoneW, kStoneH);
    cairo_t* cr = canvas.cr();
    // The mound lies behind the stone here: the stone's foot is 8 px lower in the picture than the
    // mound's base would be if it were raised to row 117, and the candle's foot shares that row.
    // The lean of -0.05 moves the stone's top about 5 px to the left.
    Mound(cr, kStoneW / 2.0, kStoneH - 2, 50, 22, 3);
    Headstone(cr, kStoneW / 2.0, kStoneH - 10, 70, 108, -0.05, 41);
    // A guttering candle at its foot.
    SoftGlow(cr, 82, kStoneH - 30, 20, palette::kCandle, 0.55);
    RoundedRect(cr, 78, kStoneH - 26, 8, 16, 1.5);
    FillAndOutline(cr, palette::kBone, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 80, kStoneH - 26);
    cairo_curve_to(cr, 79, kStoneH - 31, 82, kStoneH - 33, 82, kStoneH - 37);
    cairo_curve_to(cr, 85, kStoneH - 32, 85, kStoneH - 29, 84, kStoneH - 26);
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kCandle, 1);
    return canvas.Finish("");
}

PictureRecord DrawGraveRow() {
    Canvas canvas(kRowW, kRowH);
    cairo_t* cr = canvas.cr();
    const double base = kRowH - 8;
    // The iron fence behind, with brick pillars.
    SetColour(cr, palette::kIron);
    // Posts, spikes and both rails are gathered into one path and filled together below. They
    // overlap but run in the same direction, so the crossings stay solid.
    for (double x = 8; x < kRowW - 4; x += 13) {
        cairo_rectangle(cr, x - 1.5, 38, 3, base - 38);
        cairo_move_to(cr, x - 4, 40);
        cairo_line_to(cr, x, 28);
        cairo_line_to(cr, x + 4, 40);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, 0, 50, kRowW, 4);
    cairo_rectangle(cr, 0, base - 22, kRowW, 4);
    cairo_fill(cr);
    // The outer pillars are 18 px from either end, which leaves 1 px beside their 34 px wide caps.
    for (double x : {18.0, 360.0, 700.0, 1037.0}) {
        cairo_rectangle(cr, x - 13, 22, 26, base - 22);
        cairo_save(cr);
        // Confines the stone courses to the pillar's rectangle; the restore lifts the clip again
        // before the cap is drawn.
        cairo_clip_preserve(cr);
        StoneCourses(cr, x - 13, 22, 26, base - 22, 9, 13, static_cast<std::uint32_t>(x));
        cairo_restore(cr);
        SetColour(cr, palette::kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        RoundedRect(cr, x - 17, 14, 34, 9, 2);
        FillAndOutline(cr, palette::kStoneLit, 1.8);
        EllipsePath(cr, x, 9, 7, 6);
        FillAndOutline(cr, palette::kStone, 1.6);
    }
    // Graves in front, each a little different.
    Scatter rnd(91);
    double x = 70;
    int kind = 0;
    // Steps of 78 to 110 px from 70 give 9 to 12 graves. The last stands left of 1005, so its
    // mound, 34 px to either side, stays inside the picture, and mounds of neighbours don't touch.
    while (x < kRowW - 50) {
        // Drawn for each grave, even for the obelisk, which doesn't use it. Skipping it there
        // would shift the random sequence and change all the graves that follow.
        const double lean = rnd.Range(-0.08, 0.08);
        // Repeats a wide headstone, a cross, a narrow headstone and an obelisk, so equal shapes
        // don't stand side by side.
        switch (kind % 4) {
            case 0:
                Headstone(cr, x, base, rnd.Range(42, 54), rnd.Range(64, 82), lean, 50 + kind);
                break;
            case 1:
                StoneCross(cr, x, base, rnd.Range(70, 90), lean);
                break;
            case 2:
                Headstone(cr, x, base, rnd.Range(34, 42), rnd.Range(50, 62), lean, 50 + kind);
                break;
            default:
                Obelisk(cr, x, base, rnd.Range(86, 100));
                break;
        }
        // Here the mound comes after the stone and covers its foot: it peaks 7.5 px above row 130,
        // just over the stone's base at row 124.
        Mound(cr, x, base + 6, 34, 10, 70 + kind);
        x += rnd.Range(78, 110);
        ++kind;
    }
    Moss(cr, 0, kRowW, base + 6, false, 99);
    return canvas.Finish("");
}

}  // namespace

void BuildGravePack(AssetSet& out) {
    PackWriter pack("Graves.dat", 2);
    pack.Set(0, DrawSingleGrave(), kStoneW, kStoneH);
    pack.Set(1, DrawGraveRow(), kRowW, kRowH);
    pack.AddTo(out);
}

}  // namespace gw::assetgen
