// The in-game HUD: the frame along the top of the screen with its places for
// lives, health, ammunition, score and time; the health and lives pictures;
// the digits; and the loading bar's ten stages.
#include <string>

#include "ui/icons.h"
#include "ui/scenery.h"
#include "ui/ui_builders.h"

namespace gw::assetgen::ui {
namespace {

// The frame is drawn at (-7, -5) on the screen: picture = screen + (7, 5).
constexpr double kDx = 7, kDy = 5;
// Medallions under the lives (100 x 100 at centre (100, 52)) and health
// (61 x 63 at centre (195, 52)) pictures.
constexpr double kLivesX = 100 + kDx, kHealthX = 195 + kDx, kIconY = 52 + kDy;
// Digit rows: ammunition centred near screen (334, 21), score near (524, 27.5);
// the time is printed from screen x 702.5 at y 30.
constexpr double kAmmoY = 21.25 + kDy, kScoreY = 27.5 + kDy, kTimeY = 30 + kDy;

void Slot(cairo_t* cr, double x0, double x1, double cy, double h) {
    RoundedRect(cr, x0, cy - h / 2, x1 - x0, h, h / 2.5);
    FillGradientAndOutline(cr, cy - h / 2, cy + h / 2, {0.02, 0.02, 0.06}, {0.09, 0.08, 0.18}, 2.5);
    RoundedRect(cr, x0 + 2, cy + h / 2 - 4, x1 - x0 - 4, 1.5, 0.7);
    SetColour(cr, palette::kMist, 0.4);
    cairo_fill(cr);
}

void Medallion(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 6.2832);
    FillGradientAndOutline(cr, cy - r, cy + r, kPanelLit, kPanelDark, 4);
    cairo_arc(cr, cx, cy, r - 6, 0, 6.2832);
    FillGradientAndOutline(cr, cy - r, cy + r, {0.03, 0.03, 0.08}, {0.12, 0.10, 0.22}, 2);
    cairo_arc(cr, cx, cy, r - 2.5, 0, 6.2832);
    SetColour(cr, palette::kMist, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void DrawHudFrame(cairo_t* cr) {
    // The bar: carved night stone with a row of small fangs along its edge.
    const double top = 4, bottom = 64;
    Glow(cr, 814, 110, 8, palette::kInk, 0.9, [&](cairo_t* g) {
        cairo_rectangle(g, 0, top + 4, 814, bottom - top + 4);
        cairo_fill(g);
    });
    cairo_move_to(cr, -4, top);
    cairo_line_to(cr, 818, top);
    cairo_line_to(cr, 818, bottom);
    for (double x = 800; x > 250; x -= 22) {
        cairo_line_to(cr, x + 6, bottom);
        cairo_line_to(cr, x, bottom + 8);
        cairo_line_to(cr, x - 6, bottom);
    }
    cairo_line_to(cr, -4, bottom);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, top, bottom + 8, kPanel, kPanelDark, 3);
    cairo_rectangle(cr, -4, top + 6, 822, 1.5);
    SetColour(cr, palette::kMist, 0.4);
    cairo_fill(cr);

    // Rivets along the bar where nothing else sits.
    for (double x = 14; x < 814; x += 36) {
        const bool taken = (x > 40 && x < 250) || (x > 250 && x < 385) || (x > 420 && x < 610) || x > 655;
        if (taken) continue;
        cairo_arc(cr, x, top + 16, 3, 0, 6.2832);
        FillGradientAndOutline(cr, top + 13, top + 19, palette::kStoneLit, palette::kIron, 1.5);
    }
    Medallion(cr, kLivesX, kIconY, 50);
    Medallion(cr, kHealthX, kIconY, 36);

    // Ammunition: a bundle of stakes beside its digits.
    StakeBundle(cr, 272, kAmmoY + 4, 0.9, 3);
    Slot(cr, 300, 381, kAmmoY, 30);
    // Score: a skull marks the tally.
    Skull(cr, 440, kScoreY - 1, 11, palette::kBone);
    Slot(cr, 458, 602, kScoreY, 32);
    // Time: the timer prints from x 709.5.
    Hourglass(cr, 680, kTimeY, 0.72);
    Slot(cr, 697, 806, kTimeY, 36);
}

void DrawHealth(cairo_t* cr, int health) {
    // 61 x 63: a heart filled to the health left, with pips for the count.
    Heart(cr, 30.5, 26, 1.2, health / 5.0);
    for (int i = 0; i < 5; ++i) {
        const double x = 30.5 + (i - 2) * 9;
        cairo_arc(cr, x, 55, 3.2, 0, 6.2832);
        FillGradientAndOutline(cr, 52, 58, i < health ? Rgb{1.0, 0.4, 0.4} : Rgb{0.2, 0.1, 0.15},
                               i < health ? palette::kBlood : Rgb{0.1, 0.05, 0.1}, 1.5);
    }
}

void DrawLives(cairo_t* cr, const UiKit& kit, int lives) {
    // 100 x 100: the hunter's head and the count beside it.
    LightPool(cr, 50, 50, 46, palette::kCandle, 0.35);
    HeroHead(cr, 40, 48, 1.45);
    TextStyle count;
    count.face = kit.fonts.label.face();
    count.size = 34;
    count.top = {1.0, 0.95, 0.7};
    count.bottom = palette::kCandle;
    count.outlineWidth = 3.5;
    std::string text = "x";
    text += std::to_string(lives);
    DrawText(cr, text, 74, 72, count);
}

void DrawDigit(cairo_t* cr, const UiKit& kit, int digit) {
    TextStyle style;
    style.face = kit.fonts.label.face();
    style.size = 25;
    style.top = {1.0, 0.96, 0.75};
    style.bottom = palette::kCandle;
    style.outlineWidth = 2.2;
    const std::string text = std::to_string(digit);
    // Every digit the same height, so a row reads level.
    while (style.size > 8) {
        cairo_text_extents_t ink;
        cairo_save(cr);
        cairo_set_font_face(cr, style.face);
        cairo_set_font_size(cr, style.size);
        cairo_text_extents(cr, "0", &ink);
        cairo_restore(cr);
        if (ink.height + 2 * style.outlineWidth <= 23) break;
        style.size -= 0.5;
    }
    DrawText(cr, text, 12.5, 12.5, style);
}

void DrawProgress(cairo_t* cr, double fill) {
    // 465 x 57: an iron-bound trough that fills with candle light.
    const double x = 8, y = 12, w = 449, h = 33;
    RoundedRect(cr, x - 5, y - 5, w + 10, h + 10, 14);
    FillGradientAndOutline(cr, y - 5, y + h + 5, kPanelLit, kPanelDark, 3);
    RoundedRect(cr, x, y, w, h, 10);
    FillGradientAndOutline(cr, y, y + h, {0.02, 0.02, 0.05}, {0.08, 0.07, 0.16}, 2);
    if (fill > 0) {
        const double fw = (w - 6) * fill;
        cairo_save(cr);
        RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 8);
        cairo_clip(cr);
        cairo_rectangle(cr, x + 3, y + 3, fw, h - 6);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.92, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 0.5, palette::kCandle.r, palette::kCandle.g, palette::kCandle.b);
        cairo_pattern_add_color_stop_rgb(p, 1, palette::kFlame.r, palette::kFlame.g, palette::kFlame.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        LightPool(cr, x + 3 + fw, y + h / 2, 22, {1.0, 0.95, 0.7}, 0.8);
        cairo_restore(cr);
    }
    // Notches every tenth.
    SetColour(cr, palette::kInk, 0.5);
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 10; ++i) {
        const double nx = x + w * i / 10;
        cairo_move_to(cr, nx, y + 2);
        cairo_line_to(cr, nx, y + 8);
        cairo_move_to(cr, nx, y + h - 8);
        cairo_line_to(cr, nx, y + h - 2);
    }
    cairo_stroke(cr);
}

}  // namespace

void BuildHud(const UiKit& kit, AssetSet& out) {
    {
        PackWriter pack(out, "Interface.dat", 6);
        Canvas frame(814, 110);
        DrawHudFrame(frame.cr());
        pack.Set(0, frame);
        for (int entry = 1; entry <= 5; ++entry) {  // health 5, 4, 3, 2, 1
            Canvas c(61, 63);
            DrawHealth(c.cr(), 6 - entry);
            pack.Set(entry, c);
        }
        pack.Close();
    }
    {
        PackWriter pack(out, "Lifes.dat", 3);
        for (int lives = 1; lives <= 3; ++lives) {
            Canvas c(100, 100);
            DrawLives(c.cr(), kit, lives);
            pack.Set(lives - 1, c);
        }
        pack.Close();
    }
    {
        PackWriter pack(out, "Numbers.dat", 10);
        for (int d = 0; d <= 9; ++d) {
            Canvas c(25, 25);
            DrawDigit(c.cr(), kit, d);
            pack.Set(d, c);
        }
        pack.Close();
    }
    {
        PackWriter pack(out, "ProgressBar.dat", 10);
        for (int stage = 0; stage < 10; ++stage) {
            Canvas c(465, 57);
            DrawProgress(c.cr(), stage / 9.0);
            pack.Set(stage, c);
        }
        pack.Close();
    }
}

}  // namespace gw::assetgen::ui
