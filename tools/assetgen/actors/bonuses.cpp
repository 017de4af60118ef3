// "data/Bonuses.dat": the eight pick-ups, warm and glowing against the night.
// Entries: 10, 50, 100 points; health; large health; ammunition; extra life;
// special weapon.
#include <cmath>
#include <string>

#include "actors/actor_files.h"
#include "actors/pack_writer.h"
#include "common/canvas.h"
#include "common/font_face.h"
#include "common/palette.h"

namespace gw::assetgen {
namespace {

// The interface's lettering face, so the numbers match the menus.
constexpr const char* kNumberFont = "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf";

// The first three shapes make the coin's side, a darker body 0.25 r deep, or 2.75 px for a radius
// of 11. The bright face is then laid over its upper ellipse, and a smaller ring inside suggests
// the stamped rim.
void Coin(cairo_t* cr, double x, double y, double r) {
    EllipsePath(cr, x, y, r, r * 0.42);
    cairo_rectangle(cr, x - r, y, 2 * r, r * 0.25);
    EllipsePath(cr, x, y + r * 0.25, r, r * 0.42);
    FillAndOutline(cr, Shade(palette::kGold, 0.7), 1.5);
    EllipsePath(cr, x, y, r, r * 0.42);
    FillAndOutline(cr, palette::kGold, 1.5);
    EllipsePath(cr, x, y, r * 0.6, r * 0.24);
    SetColour(cr, Shade(palette::kGold, 0.75));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Two thin diamonds crossed at right angles. Both run clockwise, so the square where they overlap
// stays filled.
void Twinkle(cairo_t* cr, double x, double y, double r) {
    SetColour(cr, {1, 1, 0.9});
    cairo_move_to(cr, x - r, y);
    cairo_line_to(cr, x, y - r * 0.22);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x, y + r * 0.22);
    cairo_close_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.22, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.22, y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A heap of coins with its worth written large beside it.
PictureRecord Points(const FontFace& font, int points) {
    constexpr int kW = 102, kH = 75;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    SoftGlow(cr, 34, 46, 38, palette::kCandle, 0.45);
    // Any value other than 10 or 50 gets all seven coins, which is also the length of the heap
    // table; a bigger count would read past its end.
    const int coins = points == 10 ? 2 : points == 50 ? 4 : 7;
    // The lowest row comes first, so that later coins lie on top of earlier ones. The 50 heap
    // takes the first four: two at the bottom and two above.
    const double heap[][2] = {{28, 62}, {44, 62}, {20, 52}, {36, 54}, {52, 55}, {28, 44}, {44, 45}};
    // A pair by itself is moved 8 px to the right, to x = 36 and 52.
    for (int i = 0; i < coins; ++i) Coin(cr, heap[i][0] + (coins == 2 ? 8 : 0), heap[i][1], 11);
    const std::string text = std::to_string(points);
    // Three digits need a smaller size to fit beside the heap. The test is for exactly 100, so
    // another three-digit value would be drawn at 38.
    const double size = points == 100 ? 27 : 38;
    DrawLabel(cr, font.face(), text, points == 100 ? 72 : 74, 28, size, palette::kGold, 2.4);
    Twinkle(cr, 86, 10, 6);
    Twinkle(cr, 14, 30, 4.5);
    return canvas.Finish("");
}

// Leaves a closed path for the caller to paint. The size s is a scale, not half the width: with s
// = 18 the tip lies 16.2 px below cy and the notch 8.1 px above it. The control points reach out
// to 1.4 s, but the curve itself stays well inside them.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.4, cy - s * 0.1, cx - s * 0.9, cy - s * 1.2, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
    HeartPath(cr, cx, cy, s);
    FillGradientAndOutline(cr, cy - s, cy + s, {1.0, 0.35, 0.35}, {0.62, 0.04, 0.1}, 2.2);
    // A small pale ellipse, up and to the left of the centre, gives the gloss; it scales with s
    // like the heart itself.
    EllipsePath(cr, cx - s * 0.45, cy - s * 0.45, s * 0.2, s * 0.13);
    SetColour(cr, {1, 0.9, 0.9}, 0.9);
    cairo_fill(cr);
}

PictureRecord Health() {
    Canvas canvas(53, 48);
    cairo_t* cr = canvas.cr();
    SoftGlow(cr, 26.5, 24, 26, palette::kBlood, 0.5);
    Heart(cr, 26.5, 25, 18);
    return canvas.Finish("");
}

// A round flask of red draught with a heart on its label.
PictureRecord LargeHealth() {
    constexpr int kW = 75, kH = 66;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    SoftGlow(cr, 37.5, 38, 36, palette::kBlood, 0.5);
    // Drawn from the top down: the neck covers the lower end of the stopper, and the round body
    // then covers the lower end of the neck, so the joins need no exact fit.
    RoundedRect(cr, 31, 4, 13, 10, 2);
    FillAndOutline(cr, palette::kWood, 1.6);
    RoundedRect(cr, 29, 12, 17, 12, 2);
    FillAndOutline(cr, {0.7, 0.75, 0.9}, 1.8);
    EllipsePath(cr, 37.5, 42, 22, 21);
    FillAndOutline(cr, {0.72, 0.78, 0.95}, 2.2);
    // The draught is a plain rectangle cut to an ellipse 1.5 px smaller than the glass, which
    // leaves the glass visible all round. It starts at row 34 while the body starts at row 21, so
    // the flask looks partly empty. The restore lifts the clip before the heart and the highlight
    // are painted.
    cairo_save(cr);
    EllipsePath(cr, 37.5, 42, 20.5, 19.5);
    cairo_clip(cr);
    cairo_rectangle(cr, 10, 34, 55, 30);
    cairo_pattern_t* draught = cairo_pattern_create_linear(0, 34, 0, 62);
    cairo_pattern_add_color_stop_rgb(draught, 0, 1.0, 0.25, 0.3);
    cairo_pattern_add_color_stop_rgb(draught, 1, 0.5, 0.0, 0.08);
    cairo_set_source(cr, draught);
    cairo_fill(cr);
    cairo_pattern_destroy(draught);
    cairo_restore(cr);
    Heart(cr, 37.5, 44, 9);
    EllipsePath(cr, 28, 33, 4, 7);
    SetColour(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    return canvas.Finish("");
}

// A bundle of sharpened stakes tied with cord.
PictureRecord Ammunition() {
    constexpr int kW = 68, kH = 66;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    SoftGlow(cr, 34, 33, 32, palette::kCandle, 0.4);
    // From here on the origin is the picture's centre and the bundle lies along x. The turn of
    // -0.75 radians, about 43 degrees anticlockwise, points the stakes to the upper right. It
    // stays in force to the end, so the cords turn with them.
    cairo_translate(cr, 34, 33);
    cairo_rotate(cr, -0.75);
    for (int k = -2; k <= 2; ++k) {
        // The outer stakes are shorter at both ends: the middle one runs from -26 to a tip at 28,
        // the outermost from -22 to 24. At 6.4 px thick and 6.5 px apart, neighbours nearly touch.
        const double y = k * 6.5, back = -26 + std::abs(k) * 2, shaft = 17 - std::abs(k) * 2;
        cairo_new_path(cr);
        cairo_move_to(cr, back, y - 3.2);
        cairo_line_to(cr, shaft, y - 3.2);
        cairo_line_to(cr, shaft + 11, y);
        cairo_line_to(cr, shaft, y + 3.2);
        cairo_line_to(cr, back, y + 3.2);
        cairo_close_path(cr);
        FillGradientAndOutline(cr, y - 3.5, y + 3.5, Shade(palette::kStake, 1.25),
                               Shade(palette::kStake, 0.7), 1.6);
        // The tip is painted again in a lighter tone, as freshly cut wood, over the front of the
        // stake just drawn.
        cairo_new_path(cr);
        cairo_move_to(cr, shaft, y - 3.2);
        cairo_line_to(cr, shaft + 11, y);
        cairo_line_to(cr, shaft, y + 3.2);
        cairo_close_path(cr);
        FillAndOutline(cr, Shade(palette::kStake, 1.5), 1.2);
    }
    // The cords come last so that they lie over the stakes. Their span of -17 to 17 covers the
    // bundle, which reaches 16.2 to either side.
    for (double x : {-14.0, 2.0}) {
        RoundedRect(cr, x, -17, 5, 34, 2);
        FillAndOutline(cr, palette::kCord, 1.5);
    }
    return canvas.Finish("");
}

// The hero's hat on a glowing heart: one more life.
PictureRecord ExtraLife(const FontFace& font) {
    constexpr int kW = 87, kH = 86;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    SoftGlow(cr, 43.5, 46, 42, palette::kCandle, 0.55);
    Heart(cr, 43.5, 50, 27);
    // The hat has its own tilted axes with the origin at the middle of the crown's lower edge. The
    // brim is painted after crown and band to hide their lower edges, and the restore brings the
    // lettering back upright.
    cairo_save(cr);
    cairo_translate(cr, 43.5, 30);
    cairo_rotate(cr, -0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, -13, 0);
    cairo_curve_to(cr, -13, -13, -9, -20, 0, -20);
    cairo_curve_to(cr, 9, -20, 13, -13, 14, 0);
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kHat, 2.2);
    RoundedRect(cr, -13.5, -7, 27.5, 5.5, 1.2);
    FillAndOutline(cr, palette::kBlood, 1.4);
    EllipsePath(cr, 0.5, 0, 25, 5.5);
    FillAndOutline(cr, Shade(palette::kHat, 1.25), 2.2);
    cairo_restore(cr);
    DrawLabel(cr, font.face(), "+1", 43.5, 56, 24, palette::kGold, 2.2);
    Twinkle(cr, 74, 16, 6);
    Twinkle(cr, 12, 70, 4.5);
    return canvas.Finish("");
}

// The special weapon: a coiled cord crackling with power.
PictureRecord PoweredCord() {
    constexpr int kW = 102, kH = 75;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    const Rgb spark{0.55, 0.85, 1.0};
    SoftGlow(cr, 51, 38, 36, spark, 0.5);
    SoftGlow(cr, 51, 38, 26, palette::kGold, 0.5);
    // Builds the path afresh for each stroke, since cairo_stroke consumes it. The 6 px ink line
    // under the 3.2 px gold one leaves a dark edge of 1.4 px on both sides.
    auto coil = [&] {
        cairo_new_path(cr);
        for (int k = 0; k < 3; ++k) EllipsePath(cr, 47 + k * 4, 40 - k * 2, 24 - k * 5, 14 - k * 2.5);
        // The loose end starts where the outermost ring has its right edge, 47 + 24 = 71 at row
        // 40, so the two join; moving or resizing that ring means moving this point too.
        cairo_move_to(cr, 71, 40);
        cairo_curve_to(cr, 82, 44, 86, 58, 96, 60);
    };
    coil();
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    coil();
    SetColour(cr, palette::kGold);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // Handle.
    cairo_save(cr);
    cairo_translate(cr, 22, 52);
    cairo_rotate(cr, 0.6);
    RoundedRect(cr, -14, -3.5, 24, 7, 3);
    FillAndOutline(cr, palette::kWood, 1.6);
    cairo_restore(cr);
    // Little bolts of power.
    SetColour(cr, {0.9, 0.97, 1.0});
    cairo_set_line_width(cr, 1.8);
    const double bolts[][4] = {{20, 14, 30, 22}, {78, 12, 70, 22}, {88, 38, 98, 32}, {40, 66, 32, 72}};
    for (const auto& b : bolts) {
        cairo_move_to(cr, b[0], b[1]);
        // The two middle points straddle the midpoint and make the line double back. The first
        // bolt goes from (20, 14) to (28, 16), back to (23, 20) and on to (30, 22).
        cairo_line_to(cr, (b[0] + b[2]) / 2 + 3, (b[1] + b[3]) / 2 - 2);
        cairo_line_to(cr, (b[0] + b[2]) / 2 - 2, (b[1] + b[3]) / 2 + 2);
        cairo_line_to(cr, b[2], b[3]);
    }
    cairo_stroke(cr);
    Twinkle(cr, 52, 8, 6);
    return canvas.Finish("");
}

}  // namespace

void BuildBonusPack(AssetSet& out) {
    // One loaded face serves the three point pictures and the extra life, and lives until all of
    // them are drawn.
    const FontFace font(kNumberFont);
    PackWriter pack("Bonuses.dat", 8);
    // The index is the pick-up's place in the pack, so reordering these changes which picture an
    // entry holds. The sizes repeat those of the canvases in the functions above; a resized
    // picture needs both numbers changed.
    pack.Set(0, Points(font, 10), 102, 75);
    pack.Set(1, Points(font, 50), 102, 75);
    pack.Set(2, Points(font, 100), 102, 75);
    pack.Set(3, Health(), 53, 48);
    pack.Set(4, LargeHealth(), 75, 66);
    pack.Set(5, Ammunition(), 68, 66);
    pack.Set(6, ExtraLife(font), 87, 86);
    pack.Set(7, PoweredCord(), 102, 75);
    pack.AddTo(out);
}

}  // namespace gw::assetgen
