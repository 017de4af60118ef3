// Whole-screen pictures: the loading screen (a JPEG under the progress bar),
// the game-over picture laid over the frozen level, and the mouse pointer.
#include "ui/scenery.h"
#include "ui/ui_builders.h"

namespace gw::assetgen::ui {
namespace {

// The progress bar is 465 x 57, centred at (396, 531).
constexpr double kBarX = 396, kBarY = 531, kBarW = 465, kBarH = 57;

// Paints from back to front, and the order matters: the ground must follow the hills, graves and
// fence, and the mist must follow the ground.
void DrawLoading(cairo_t* cr, const UiKit& kit) {
    NightSky(cr, 800, 600, 430);
    Stars(cr, 0, 0, 800, 340, 160, 31);
    Moon(cr, 610, 150, 80);
    Bat(cr, 520, 110, 40);
    Bat(cr, 690, 230, 26);
    Hills(cr, 800, 420, 80, {0.09, 0.07, 0.20}, 41);
    Hills(cr, 800, 455, 55, {0.06, 0.05, 0.14}, 43);
    DeadTree(cr, 120, 455, 300, -0.1, 12);
    Scatter rnd(45);
    for (int i = 0; i < 12; ++i)
        Grave(cr, 220 + i * 48 + rnd.Range(-8, 8), 452, 20, 28 + rnd.Range(0, 12), i % 3, {0.13, 0.11, 0.26});
    IronFence(cr, 0, 800, 462, 30);
    // Covers the lower edges of the two hill bands, at y = 470 and 505, and the bottom 7 pixels of
    // the fence, so that they seem to stand in the ground.
    cairo_rectangle(cr, 0, 455, 800, 145);
    FillGradientAndOutline(cr, 455, 600, {0.06, 0.05, 0.13}, {0.01, 0.01, 0.03}, 0);
    Mist(cr, 800, 465, 40, 0.2, 47);

    TextStyle name;
    name.face = kit.fonts.title.face();
    name.size = 120;
    name.top = palette::kMoon;
    name.bottom = {0.55, 0.62, 0.85};
    name.outlineWidth = 6;
    // The fitted size must be stored before the glow and the text are drawn, as both use this
    // style; otherwise the halo and the letters would differ in size.
    name.size = FitSize(cr, kit.labels.Get("title"), name, 560);
    Glow(cr, 800, 600, 20, palette::kWitch, 1.6,
         [&](cairo_t* g) { DrawText(g, kit.labels.Get("title"), 330, 250, name); });
    DrawText(cr, kit.labels.Get("title"), 330, 250, name);

    // A dark well for the bar, with the word above it.
    RoundedRect(cr, kBarX - kBarW / 2 - 14, kBarY - kBarH / 2 - 10, kBarW + 28, kBarH + 20, 20);
    // The well leaves 14 pixels beside the bar and 10 above and below it, spanning x = 149.5 to
    // 642.5 and y = 492.5 to 569.5. It follows the kBar constants.
    SetColour(cr, palette::kInk, 0.7);
    cairo_fill(cr);
    TextStyle loading;
    loading.face = kit.fonts.label.face();
    loading.size = 28;
    loading.top = palette::kBone;
    loading.bottom = palette::kCandle;
    loading.outlineWidth = 3;
    DrawText(cr, kit.labels.Get("loading"), kBarX, kBarY - kBarH / 2 - 30, loading);
}

void DrawGameOver(cairo_t* cr, const UiKit& kit) {
    // 793 x 425 at (0, 100), over the frozen level: a headstone and the words.
    const double cx = 396;
    // Drawn first to darken what lies behind, so the stone and words stand out from the level.
    LightPool(cr, cx, 230, 330, palette::kInk, 0.75);
    // Headstone.
    cairo_move_to(cr, cx - 150, 400);
    cairo_line_to(cr, cx - 150, 150);
    // The curve does not reach its control points: with ends at 150 and controls at 40 the top is
    // at y = 67.5. The engraved line below peaks at 84.5, about as far inside as its 18 pixels at
    // the sides.
    cairo_curve_to(cr, cx - 150, 40, cx + 150, 40, cx + 150, 150);
    cairo_line_to(cr, cx + 150, 400);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, 60, 400, palette::kStoneLit, palette::kStoneDark, 6);
    cairo_move_to(cr, cx - 132, 392);
    cairo_line_to(cr, cx - 132, 152);
    cairo_curve_to(cr, cx - 132, 62, cx + 132, 62, cx + 132, 152);
    cairo_line_to(cr, cx + 132, 392);
    SetColour(cr, palette::kInk, 0.5);
    cairo_set_line_width(cr, 2);
    // The engraved line is left open at the bottom, where the mound covers its ends.
    cairo_stroke(cr);
    // Earth mound.
    cairo_move_to(cr, cx - 240, 425);
    cairo_curve_to(cr, cx - 170, 370, cx + 170, 370, cx + 240, 425);
    cairo_close_path(cr);
    // The mound rises to about y = 384 and hides the straight foot of the stone at 400, so it has
    // to be drawn after the stone.
    FillGradientAndOutline(cr, 380, 425, palette::kEarth, Shade(palette::kEarth, 0.5), 4);
    Skull(cr, cx, 128, 26, palette::kBone);
    Candle(cr, cx - 200, 405, 46, 14);
    Candle(cr, cx + 205, 408, 36, 12);

    TextStyle words;
    words.face = kit.fonts.title.face();
    words.size = 110;
    words.top = {1.0, 0.45, 0.40};
    words.bottom = palette::kBlood;
    words.outlineWidth = 7;
    words.size = FitSize(cr, kit.labels.Get("gameover"), words, 720);
    Glow(cr, 793, 425, 18, palette::kBlood, 1.8,
         [&](cairo_t* g) { DrawText(g, kit.labels.Get("gameover"), cx, 245, words); });
    DrawText(cr, kit.labels.Get("gameover"), cx, 245, words);
    TextStyle epitaph;
    epitaph.face = kit.fonts.label.face();
    epitaph.size = 26;
    epitaph.top = palette::kBone;
    epitaph.bottom = palette::kBoneShade;
    epitaph.outlineWidth = 3;
    DrawText(cr, kit.labels.Get("gameover.epitaph"), cx, 335, epitaph);
}

void DrawCursor(cairo_t* cr) {
    // 64 x 64; the tip sits on the centre, the claw points up and left.
    const double tx = 32, ty = 32;
    // Adds just the path, to whichever context is passed in, so the glow and the pointer share one
    // outline. The caller strokes or fills it.
    auto arrow = [&](cairo_t* c) {
        cairo_move_to(c, tx, ty);
        cairo_line_to(c, tx, ty + 24);
        cairo_line_to(c, tx + 6, ty + 18);
        cairo_line_to(c, tx + 11, ty + 28);
        cairo_line_to(c, tx + 16, ty + 26);
        cairo_line_to(c, tx + 11, ty + 16);
        cairo_line_to(c, tx + 19, ty + 16);
        cairo_close_path(c);
    };
    Glow(cr, 64, 64, 6, palette::kCandle, 0.9, [&](cairo_t* g) {
        arrow(g);
        cairo_set_line_width(g, 4);
        cairo_stroke(g);
    });
    // Painted over the glow, which would otherwise blur the pointer's edge. The shape reaches x =
    // 51 and y = 60, inside the 64-pixel canvas.
    arrow(cr);
    FillGradientAndOutline(cr, ty, ty + 28, {1.0, 0.97, 0.85}, palette::kCandle, 2.5);
}

}  // namespace

// Each picture has its own block, so its canvas is gone before the next is made.
void BuildScreens(const UiKit& kit, AssetSet& out) {
    {
        Canvas c(800, 600);
        DrawLoading(c.cr(), kit);
        // JPEG has no transparency, so DrawLoading has to cover the whole canvas, which NightSky
        // does. The other two are PNG because they are laid over other things.
        AddJpegFile(out, "loading.jpg", c, 90);
    }
    {
        Canvas c(793, 425);
        DrawGameOver(c.cr(), kit);
        AddPngFile(out, "GameOver.png", c);
    }
    {
        Canvas c(64, 64);
        DrawCursor(c.cr());
        AddPngFile(out, "cursor.png", c);
    }
}

}  // namespace gw::assetgen::ui
