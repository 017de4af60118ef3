// The main menu: its backdrop with the game's name, the three decorations
// that pulse at its bottom left, and the eight buttons.
#include "ui/buttons.h"
#include "ui/scenery.h"
#include "ui/ui_builders.h"

namespace gw::assetgen::ui {
namespace {

// The backdrop's ground line; the pulsing decorations sit on it.
constexpr double kGround = 560;

void DrawBackdrop(const UiKit& kit, cairo_t* cr) {
    NightSky(cr, 800, 600, 470);
    Stars(cr, 0, 0, 800, 380, 140, 11);
    Moon(cr, 300, 235, 62);
    // Thin clouds across the moon.
    Mist(cr, 800, 250, 60, 0.18, 5);
    Bat(cr, 205, 175, 34);
    Bat(cr, 380, 160, 24);
    Bat(cr, 262, 140, 18);
    Hills(cr, 800, 470, 90, {0.09, 0.07, 0.20}, 3);
    Hills(cr, 800, 520, 70, {0.06, 0.05, 0.14}, 9);
    // Distant graves on the far hill.
    Scatter rnd(21);
    for (int i = 0; i < 14; ++i) {
        const double x = 20 + i * 30 + rnd.Range(-6, 6);
        Grave(cr, x, 478 + rnd.Range(-8, 8), 12, 18 + rnd.Range(0, 8), i % 3, {0.12, 0.10, 0.24});
    }
    IronFence(cr, 0, 800, 528, 34);
    DeadTree(cr, 70, 540, 330, -0.15, 4);
    DeadTree(cr, 760, 545, 380, 0.2, 8);
    // Ground.
    cairo_rectangle(cr, 0, kGround - 30, 800, 100);
    FillGradientAndOutline(cr, kGround - 30, 600, {0.07, 0.06, 0.14}, {0.02, 0.02, 0.05}, 0);
    Hills(cr, 800, 560, 20, {0.04, 0.04, 0.10}, 13);
    // Near graves, dark against the mist; the bottom-left ones carry the
    // pulsing lights.
    Grave(cr, 150, 575, 46, 70, 0, {0.16, 0.15, 0.28});
    Grave(cr, 250, 580, 36, 64, 1, {0.14, 0.13, 0.25});
    Grave(cr, 330, 578, 40, 58, 2, {0.15, 0.14, 0.27});
    Grave(cr, 620, 590, 44, 66, 0, {0.13, 0.12, 0.24});
    Mist(cr, 800, 560, 50, 0.22, 17);

    // The game's name, top left, where no panel or button covers it.
    TextStyle name;
    name.face = kit.fonts.title.face();
    name.size = 96;
    name.top = palette::kMoon;
    name.bottom = {0.55, 0.62, 0.85};
    name.outlineWidth = 5;
    const std::string& title = kit.labels.Get("title");
    name.size = FitSize(cr, title, name, 350);
    Glow(cr, 800, 600, 18, palette::kWitch, 1.6, [&](cairo_t* g) { DrawText(g, title, 190, 52, name); });
    DrawText(cr, title, 190, 52, name);
    TextStyle tag;
    tag.face = kit.fonts.label.face();
    tag.size = 17;
    tag.top = tag.bottom = {0.75, 0.72, 0.90};
    tag.outlineWidth = 2;
    DrawText(cr, kit.labels.Get("tagline"), 190, 99, tag);
}

// The three decorations glow in turn; each is lit content on transparency.
void DrawPulseLantern(cairo_t* cr) {  // 115 x 100 at (-12, 509)
    Pumpkin(cr, 64, 66, 26, true);
}

void DrawPulseWisps(cairo_t* cr) {  // 304 x 92 at (53, 503)
    const double xs[] = {40, 115, 200, 268};
    const double ys[] = {30, 18, 26, 40};
    for (int i = 0; i < 4; ++i) {
        LightPool(cr, xs[i], ys[i], 26, {0.45, 1.0, 0.75}, 0.55);
        LightPool(cr, xs[i], ys[i], 8, {0.9, 1.0, 0.95}, 0.9);
        // A faint tail drifting down to the graves.
        cairo_pattern_t* tail = cairo_pattern_create_linear(0, ys[i], 0, ys[i] + 40);
        cairo_pattern_add_color_stop_rgba(tail, 0, 0.45, 1.0, 0.75, 0.35);
        cairo_pattern_add_color_stop_rgba(tail, 1, 0.45, 1.0, 0.75, 0);
        cairo_set_source(cr, tail);
        cairo_move_to(cr, xs[i] - 6, ys[i]);
        cairo_curve_to(cr, xs[i] - 10, ys[i] + 20, xs[i] + 6, ys[i] + 25, xs[i] + 2, ys[i] + 45);
        cairo_curve_to(cr, xs[i] + 10, ys[i] + 25, xs[i] + 8, ys[i] + 10, xs[i] + 6, ys[i]);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(tail);
    }
}

void DrawPulseEyes(cairo_t* cr) {  // 212 x 47 at (82, 553)
    const double pairs[][2] = {{30, 22}, {95, 28}, {150, 18}, {188, 30}};
    for (const auto& p : pairs) {
        LightPool(cr, p[0], p[1], 22, {0.9, 0.15, 0.1}, 0.45);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, p[0] + side * 6, p[1]);
            cairo_scale(cr, 1.6, 1);
            cairo_arc(cr, 0, 0, 2.6, 0, 6.2832);
            cairo_restore(cr);
            SetColour(cr, {1.0, 0.55, 0.2});
            cairo_fill(cr);
        }
    }
}

}  // namespace

void BuildBackground(const UiKit& kit, AssetSet& out) {
    PackWriter pack(out, "Background.dat", 4);
    {
        Canvas c(115, 100);
        DrawPulseLantern(c.cr());
        pack.Set(0, c);
    }
    {
        Canvas c(304, 92);
        DrawPulseWisps(c.cr());
        pack.Set(1, c);
    }
    {
        Canvas c(212, 47);
        DrawPulseEyes(c.cr());
        pack.Set(2, c);
    }
    {
        Canvas c(800, 600);
        DrawBackdrop(kit, c.cr());
        pack.Set(3, c);
    }
    pack.Close();
}

void BuildMainMenu(const UiKit& kit, AssetSet& out) {
    PackWriter pack(out, "MainMenu.dat", 16);
    // Column buttons: 366 x 133 pictures 65 pixels apart, so the plate stays
    // inside the 53-pixel band the hit margins leave.
    ButtonLook column{366, 133, 300, 54, -1, -1, 30, PlateShape::kBanner};
    const char* columnKeys[] = {"menu.start", "menu.options", "menu.records",
                                "menu.help",  "menu.website", "menu.exit"};
    for (int i = 0; i < 6; ++i) AddButtonPair(pack, 2 * i, column, kit.labels.Get(columnKeys[i]), kit.fonts);
    // Top buttons: drawn 20 pixels above the screen's top edge.
    ButtonLook top{256, 128, 212, 46, 128, 62, 24, PlateShape::kBanner};
    AddButtonPair(pack, 12, top, kit.labels.Get("menu.friend"), kit.fonts);
    AddButtonPair(pack, 14, top, kit.labels.Get("menu.subscribe"), kit.fonts);
    pack.Close();
}

}  // namespace gw::assetgen::ui
