// The five help pages (Over1.png .. Over5.png): controls, the monsters, the
// pick-ups, lives/health/time, and a page about the game. Pages 1-4 are
// 323 x 241, page 5 is 350 x 250; they lie on the help panel.
#include <algorithm>
#include <string>
#include <vector>

#include "ui/icons.h"
#include "ui/scenery.h"
#include "ui/ui_builders.h"

namespace gw::assetgen::ui {
namespace {

// Left alignment suits the pages that place text from a fixed x. Callers that centre a caption
// change align on their own copy of the returned style.
TextStyle Body(const UiKit& kit, double size) {
    TextStyle t;
    t.face = kit.fonts.label.face();
    t.size = size;
    t.top = palette::kBone;
    t.bottom = Mix(palette::kBone, palette::kMist, 0.4);
    t.outlineWidth = 2;
    t.align = Align::kLeft;
    return t;
}

// A parchment-dark page with its heading; returns the y below the heading.
double PageBase(cairo_t* cr, const UiKit& kit, int w, int h, const std::string& heading) {
    // The 3 pixel inset leaves room for the border, whose 2 pixel stroke lies half outside this
    // path.
    RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.08, 0.07, 0.18, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.03, 0.09, 0.92);
    cairo_set_source(cr, p);
    // The preserving fill keeps the rounded path, so the border stroke below follows the same
    // edge. The pattern can be released straight after, as the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, palette::kMist, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle t;
    t.face = kit.fonts.title.face();
    t.size = 28;
    t.top = palette::kGold;
    t.bottom = palette::kFlame;
    t.outlineWidth = 3;
    // 28 is the size asked for and FitSize settles it against the page width less 30, which is 293
    // on a 323 page.
    t.size = FitSize(cr, heading, t, w - 30);
    DrawText(cr, heading, w / 2.0, 22, t);
    return 42;
}

// Draws one key with its left edge at x and its middle at cy. The cap's final width goes back
// through the last parameter, because only this function knows it and the caller needs it to place
// the next key.
void KeyCap(cairo_t* cr, const UiKit& kit, double x, double cy, const std::string& name, double& width) {
    const double h = 20;
    double w = 24;
    TextStyle t;
    t.face = kit.fonts.label.face();
    t.size = 12;
    t.outlineWidth = 0;
    t.top = t.bottom = palette::kInk;
    // These four names must match the label file exactly, capitals included. Any other name is
    // printed as text on the cap.
    const bool arrow = name == "Left" || name == "Right" || name == "Up" || name == "Down";
    // The cap grows with its text but never drops below 24: a name 30 wide gives 42, and one 8
    // wide stays at 24.
    if (!arrow) w = std::max(24.0, TextWidth(cr, name, t) + 12);
    RoundedRect(cr, x, cy - h / 2, w, h, 4);
    FillGradientAndOutline(cr, cy - h / 2, cy + h / 2, palette::kBone, palette::kBoneShade, 1.8);
    if (arrow) {
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, cy);
        // The arrow below is drawn pointing right. As y grows downwards, a positive angle turns
        // clockwise, so a quarter turn points down and a negative quarter turn points up.
        const double angle = name == "Right"  ? 0
                             : name == "Down" ? 1.5708
                             : name == "Left" ? 3.14159
                                              : -1.5708;
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 6, 0);
        cairo_line_to(cr, -1, -6);
        cairo_line_to(cr, -1, -2.5);
        cairo_line_to(cr, -6, -2.5);
        cairo_line_to(cr, -6, 2.5);
        cairo_line_to(cr, -1, 2.5);
        cairo_line_to(cr, -1, 6);
        cairo_close_path(cr);
        // Cairo keeps the current path across a restore, so the arrow stays turned and moved while
        // the fill runs in the page's own coordinates.
        cairo_restore(cr);
        SetColour(cr, palette::kInk);
        cairo_fill(cr);
    } else {
        t.align = Align::kCentre;
        DrawText(cr, name, x + w / 2, cy, t);
    }
    width = w;
}

void ControlsPage(cairo_t* cr, const UiKit& kit) {
    double y = PageBase(cr, kit, 323, 241, kit.labels.Get("help.controls.title"));
    const auto rows = kit.labels.All("help.controls");
    // The rows share the height from 42 down to 236 equally, so four rows would get 48.5 each.
    // Each row is then centred in its share.
    const double step = (236 - y) / static_cast<double>(rows.size());
    TextStyle t = Body(kit, 14);
    for (const auto& row : rows) {
        const auto f = SplitFields(row);
        const double cy = y + step / 2;
        double x = 14;
        // The added space ends the last key name too, so the loop needs no special case. "Left
        // Right " gives Left from 0 to 4 and Right from 5 to 10, and the next search finds nothing
        // and stops.
        std::string keys = f[0] + " ";
        for (std::string::size_type start = 0, space; (space = keys.find(' ', start)) != std::string::npos;
             start = space + 1) {
            // Two spaces in a row would otherwise give an empty key cap. The loop step still moves
            // start past the space.
            if (space == start) continue;
            double w = 0;
            KeyCap(cr, kit, x, cy, keys.substr(start, space - start), w);
            x += w + 4;
        }
        const std::string what = f.size() > 1 ? f[1] : std::string();
        TextStyle fit = t;
        // The text starts at 122 and may take 195, ending by 317. The size is fitted on a copy, so
        // a long row does not shrink the ones after it.
        fit.size = FitSize(cr, what, t, 323 - 128);
        DrawText(cr, what, 122, cy, fit);
        y += step;
    }
}

void MonstersPage(cairo_t* cr, const UiKit& kit) {
    PageBase(cr, kit, 323, 241, kit.labels.Get("help.monsters.title"));
    const auto rows = kit.labels.All("help.monsters");
    for (std::size_t i = 0; i < rows.size() && i < 3; ++i) {
        const auto f = SplitFields(rows[i]);
        // The three columns are centred at 56, 161.5 and 267.
        const double cx = 56 + 105.5 * static_cast<double>(i);
        LightPool(cr, cx, 118, 48, palette::kMoon, 0.18);
        // The row's position alone picks the figure, so the label rows must keep the order zombie,
        // witch, skeleton. The small shifts balance uneven outlines: the zombie's arms reach 28
        // units right of its centre but its body only 15 left, so it moves left, while the witch's
        // broom trails left, so she moves right.
        if (i == 0) Zombie(cr, cx - 6, 112, 1.25);
        if (i == 1) Witch(cr, cx + 6, 128, 1.05);
        if (i == 2) Skeleton(cr, cx - 4, 112, 1.25);
        TextStyle name = Body(kit, 17);
        name.align = Align::kCentre;
        name.size = FitSize(cr, f[0], name, 100);
        DrawText(cr, f[0], cx, 180, name);
        TextStyle pts = name;
        pts.size = 15;
        pts.top = {1.0, 0.95, 0.7};
        pts.bottom = palette::kGold;
        if (f.size() > 1) DrawText(cr, f[1], cx, 202, pts);
        TextStyle note = name;
        note.size = 12;
        note.top = note.bottom = palette::kMist;
        if (f.size() > 2) DrawText(cr, f[2], cx, 222, note);
    }
}

void PickupsPage(cairo_t* cr, const UiKit& kit) {
    PageBase(cr, kit, 323, 241, kit.labels.Get("help.pickups.title"));
    const auto rows = kit.labels.All("help.pickups");
    const char* points[] = {"10", "50", "100"};
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        // Four columns and two rows: item 5 falls in column 1 of row 1, at (122, 178).
        const double cx = 42 + 80 * static_cast<double>(i % 4), cy = 82 + 96 * static_cast<double>(i / 4);
        switch (i) {
            case 0:
            case 1:
            case 2:
                CoinPurse(cr, cx, cy, 0.95, kit.fonts.label.face(), points[i]);
                break;
            case 3:
                HealthPotion(cr, cx, cy - 4, 1.0, false);
                break;
            case 4:
                HealthPotion(cr, cx, cy - 6, 1.0, true);
                break;
            case 5:
                StakeBundle(cr, cx, cy, 0.85, 3);
                break;
            case 6:
                LightPool(cr, cx, cy, 30, palette::kCandle, 0.4);
                HeroHead(cr, cx, cy, 0.95);
                break;
            // With i kept below 8, only item 7 gets here.
            default:
                PowerCord(cr, cx, cy, 0.9);
                break;
        }
        TextStyle t = Body(kit, 13);
        t.align = Align::kCentre;
        // A caption may take 76 of the 80 between columns, which keeps neighbours apart.
        t.size = FitSize(cr, rows[i], t, 76);
        DrawText(cr, rows[i], cx, cy + 36, t);
    }
}

void StatusPage(cairo_t* cr, const UiKit& kit) {
    double y = PageBase(cr, kit, 323, 241, kit.labels.Get("help.status.title"));
    const auto rows = kit.labels.All("help.status");
    const double step = (236 - y) / static_cast<double>(rows.size());
    for (std::size_t i = 0; i < rows.size() && i < 3; ++i) {
        const auto f = SplitFields(rows[i]);
        const double cy = y + step / 2;
        if (i == 0) HeroHead(cr, 34, cy + 2, 0.95);
        // The level of 0.8 shows a partly drained heart, which illustrates health better than a
        // full one.
        if (i == 1) Heart(cr, 34, cy, 0.75, 0.8);
        if (i == 2) Hourglass(cr, 34, cy, 0.85);
        TextStyle head = Body(kit, 17);
        head.top = {1.0, 0.95, 0.7};
        head.bottom = palette::kGold;
        DrawText(cr, f[0], 66, cy - 14, head);
        // The explanation wraps onto two lines under the name.
        TextStyle body = Body(kit, 12.5);
        const auto lines = WrapText(cr, f.size() > 1 ? f[1] : std::string(), body, 323 - 78);
        // At most two lines are drawn, at cy + 6 and cy + 22, which keeps the text inside its row.
        for (std::size_t l = 0; l < lines.size() && l < 2; ++l)
            DrawText(cr, lines[l], 66, cy + 6 + 16 * static_cast<double>(l), body);
        y += step;
    }
}

void AboutPage(cairo_t* cr, const UiKit& kit) {
    double y = PageBase(cr, kit, 350, 250, kit.labels.Get("help.about.title"));
    Bat(cr, 38, 22, 26);
    Bat(cr, 312, 24, 22);
    TextStyle body = Body(kit, 13.5);
    for (const auto& paragraph : kit.labels.All("help.about")) {
        // A width of 314 leaves 18 on either side. Lines advance by 19, with 8 more after each
        // paragraph.
        for (const auto& line : WrapText(cr, paragraph, body, 350 - 36)) {
            DrawText(cr, line, 18, y + 8, body);
            y += 19;
        }
        y += 8;
    }
    Candle(cr, 325, 238, 22, 8);
    Skull(cr, 300, 230, 9, palette::kBone);
}

}  // namespace

void BuildHelpPages(const UiKit& kit, AssetSet& out) {
    // The order here sets the file names: index 0 becomes Over1.png and index 3 Over4.png. The
    // loop bound must follow the table's length, and the fifth page stands apart because its
    // canvas is larger.
    void (*pages[])(cairo_t*, const UiKit&) = {ControlsPage, MonstersPage, PickupsPage, StatusPage};
    for (int i = 0; i < 4; ++i) {
        Canvas c(323, 241);
        pages[i](c.cr(), kit);
        AddPngFile(out, "Over" + std::to_string(i + 1) + ".png", c);
    }
    Canvas about(350, 250);
    AboutPage(about.cr(), kit);
    AddPngFile(out, "Over5.png", about);
}

}  // namespace gw::assetgen::ui
