/*
 * Draws the stone panels behind the menu forms, together with the fields, focus rings and labels
 * that sit on them. Each panel starts with the shared slab and then adds its own details on top.
 * Places given in screen pixels are turned into picture pixels by subtracting the top-left corner
 * of the quad that will show the picture. Label and ring drawing is also called from outside for
 * the focus pictures, so a change to it here moves or restyles those as well.
 */
#include "ui/forms_panels.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "ui/scenery.h"

namespace gw::assetgen::ui::forms {
namespace {

// Left-hand panels hang 20 pixels off the screen; their slab starts at the edge.
constexpr double kLeftSlabX = 24, kSlabY = 10, kSlabW = 466, kSlabH = 380;

// Draws a quarter web from the corner (x, y): five spokes 22.5 degrees apart, crossed by three
// rings. dirX and dirY are 1 or -1 and choose the quadrant it spreads into.
void Cobweb(cairo_t* cr, double x, double y, double size, int dirX, int dirY) {
    SetColour(cr, palette::kMist, 0.35);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= 4; ++i) {
        const double a = i * 3.14159265358979 / 8;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dirX * size * std::cos(a), y + dirY * size * std::sin(a));
    }
    for (int ring = 1; ring <= 3; ++ring) {
        // Dividing by 3.5 keeps the outer ring short of the spoke ends: size 46 gives radii of
        // about 13, 26 and 39.
        const double r = size * ring / 3.5;
        cairo_move_to(cr, x + dirX * r, y);
        for (int i = 1; i <= 4; ++i) {
            const double a = i * 3.14159265358979 / 8, a0 = (i - 0.5) * 3.14159265358979 / 8;
            // Both control points lie halfway between two spokes at 0.8 of the radius, so each
            // thread sags towards the corner.
            cairo_curve_to(cr, x + dirX * r * 0.8 * std::cos(a0), y + dirY * r * 0.8 * std::sin(a0),
                           x + dirX * r * 0.8 * std::cos(a0), y + dirY * r * 0.8 * std::sin(a0),
                           x + dirX * r * std::cos(a), y + dirY * r * std::sin(a));
        }
    }
    cairo_stroke(cr);
}

}  // namespace

// The order of the layers matters: the shadow lies under the slab, the stone texture goes over the
// rims, and the studs and cobwebs come last so that the grain does not speckle them.
void PanelFrame(cairo_t* cr, double x, double y, double w, double h) {
    // Drop shadow, then the slab: translucent night stone so the moonlit
    // backdrop still shows faintly through.
    Glow(cr, static_cast<int>(x + w + 30), static_cast<int>(y + h + 30), 12, palette::kInk, 0.9,
         [&](cairo_t* g) {
             RoundedRect(g, x + 4, y + 6, w, h, 22);
             cairo_fill(g);
         });
    RoundedRect(cr, x, y, w, h, 22);
    cairo_pattern_t* slab = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(slab, 0, kPanel.r, kPanel.g, kPanel.b, 0.94);
    cairo_pattern_add_color_stop_rgba(slab, 1, kPanelDark.r, kPanelDark.g, kPanelDark.b, 0.96);
    cairo_set_source(cr, slab);
    // Keeps the path so that the ink outline below can stroke the same shape. The pattern may be
    // released here because the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(slab);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Carved double rim.
    RoundedRect(cr, x + 9, y + 9, w - 18, h - 18, 15);
    SetColour(cr, palette::kMist, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, x + 14, y + 14, w - 28, h - 28, 11);
    SetColour(cr, palette::kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Moonlight from above, and the grain and cracks of old stone.
    cairo_save(cr);
    // Light, grain and cracks can run past the slab, so they are clipped to its outline until the
    // restore.
    RoundedRect(cr, x, y, w, h, 22);
    cairo_clip(cr);
    LightPool(cr, x + w * 0.55, y - h * 0.1, w * 0.7, palette::kMoon, 0.12);
    // The seed comes from the slab's size alone, not its place: 466 x 380 gives 3262 + 380 = 3642.
    // Changing a panel's size therefore changes its seed too.
    Scatter grain(static_cast<std::uint32_t>(w * 7 + h));
    for (int i = 0; i < 260; ++i) {
        const double fx = x + grain.Range(0, w), fy = y + grain.Range(0, h), r = grain.Range(0.6, 1.8);
        SetColour(cr, grain.Next() < 0.5 ? palette::kInk : palette::kMist, grain.Range(0.05, 0.14));
        cairo_arc(cr, fx, fy, r, 0, 6.2832);
        cairo_fill(cr);
    }
    SetColour(cr, palette::kInk, 0.35);
    cairo_set_line_width(cr, 1.2);
    // The first and third cracks run down from the inner rim at the top, the second runs up from
    // the bottom. Five steps of 5 to 11 pixels make each 25 to 55 pixels deep.
    for (int c = 0; c < 3; ++c) {
        double cx = x + grain.Range(0.1, 0.9) * w, cy = c % 2 == 0 ? y + 14 : y + h - 14;
        cairo_move_to(cr, cx, cy);
        for (int k = 0; k < 5; ++k) {
            cx += grain.Range(-10, 10);
            cy += (c % 2 == 0 ? 1 : -1) * grain.Range(5, 11);
            cairo_line_to(cr, cx, cy);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Iron studs at the corners.
    const double studs[4][2] = {
        {x + 9, y + 9}, {x + w - 9, y + 9}, {x + 9, y + h - 9}, {x + w - 9, y + h - 9}};
    for (const auto& s : studs) {
        cairo_arc(cr, s[0], s[1], 6, 0, 6.2832);
        FillGradientAndOutline(cr, s[1] - 6, s[1] + 6, palette::kStoneLit, palette::kIron, 2);
    }
    // The webs hang in opposite corners, so the second one has both directions reversed to spread
    // into the slab.
    Cobweb(cr, x + 12, y + 12, 46, 1, 1);
    Cobweb(cr, x + w - 12, y + h - 12, 40, -1, -1);
}

void FieldWell(cairo_t* cr, double cx, double cy, double w, double h) {
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2.6);
    FillGradientAndOutline(cr, cy - h / 2, cy + h / 2, {0.03, 0.03, 0.08}, {0.10, 0.09, 0.20}, 2.5);
    // A thin light line along the lower lip makes the field look sunk into the stone.
    RoundedRect(cr, cx - w / 2 + 1.5, cy - h / 2 + h - 3, w - 3, 1.5, 0.7);
    SetColour(cr, palette::kMist, 0.35);
    cairo_fill(cr);
}

// The picture size is passed on to the glow; the ring itself needs only its centre and size.
void FieldRing(cairo_t* cr, int pictureW, int pictureH, double cx, double cy, double w, double h) {
    Glow(cr, pictureW, pictureH, 10, palette::kFlame, 1.3, [&](cairo_t* g) {
        RoundedRect(g, cx - w / 2, cy - h / 2, w, h, h / 2.6);
        cairo_set_line_width(g, 8);
        cairo_stroke(g);
    });
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2.6);
    SetColour(cr, palette::kInk);
    // The ink line is 6 wide and the candle line over it 3, which leaves a dark edge of 1.5 pixels
    // on either side.
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    SetColour(cr, palette::kCandle);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void OptionLabel(cairo_t* cr, const UiKit& kit, const std::string& text, Point screen, Point origin,
                 LabelAnchor anchor, bool lit, int pictureW, int pictureH) {
    TextStyle style;
    style.face = kit.fonts.label.face();
    style.size = 26;
    style.outlineWidth = 3;
    style.align = anchor == LabelAnchor::kLeft ? Align::kLeft : Align::kCentre;
    // The size is fitted to 112 pixels before the lit branch, so a lit label has the same letters
    // as the plain one it covers.
    style.size = FitSize(cr, text, style, 112);
    // The display label at screen (26, 186) lands at (46, 66) in the panel, whose corner is (-20,
    // 120), and at (21, 40) in its focus picture, whose corner is (5, 146).
    const double x = screen.x - origin.x, y = screen.y - origin.y;
    if (lit) {
        style.top = {1.0, 0.96, 0.72};
        style.bottom = palette::kCandle;
        Glow(cr, pictureW, pictureH, 10, palette::kFlame, 1.5, [&](cairo_t* g) {
            TextStyle halo = style;
            // Only the halo's outline grows; the letters keep their size and place.
            halo.outlineWidth += 3;
            DrawText(g, text, x, y, halo);
        });
    } else {
        style.top = palette::kBone;
        style.bottom = Mix(palette::kBone, palette::kMist, 0.6);
    }
    DrawText(cr, text, x, y, style);
}

void DrawOptionsPanel(cairo_t* cr, const UiKit& kit) {
    PanelFrame(cr, kLeftSlabX, kSlabY, kSlabW, kSlabH);
    const Point o = kLeftPanel;
    const struct {
        const char* key;
        double y;
    } toggles[] = {{"option.display", kDisplayY}, {"option.music", kMusicY}, {"option.sound", kSoundY}};
    for (const auto& t : toggles)
        OptionLabel(cr, kit, kit.labels.Get(t.key), {kOptionLabelX, t.y}, o, LabelAnchor::kLeft, false, 500,
                    400);
    OptionLabel(cr, kit, kit.labels.Get("option.country"), kCountryLabel, o, LabelAnchor::kCentre, false, 500,
                400);
    OptionLabel(cr, kit, kit.labels.Get("option.keepkey"), kKeepKeyLabel, o, LabelAnchor::kCentre, false, 500,
                400);
    // The country field ends up 310 x 40, centred on (243, 239). Its focus ring is 330 x 56 around
    // the same screen point, so it clears the field by 10 pixels at the sides and 8 above and
    // below.
    FieldWell(cr, kCountryValue.x - o.x, kCountryValue.y + 2 - o.y, kFieldWidth - 20, kFieldHeight - 16);
    FieldWell(cr, kKeepKeyValue.x - o.x, kKeepKeyValue.y + 1 - o.y, kFieldWidth - 20, kFieldHeight - 16);
    // A carved line between the toggles and the text fields.
    SetColour(cr, palette::kMist, 0.3);
    cairo_set_line_width(cr, 1.5);
    // Picture y 177 is screen y 297, midway between the sound label at 276 and the country label
    // at 318.
    cairo_move_to(cr, 70, 177);
    cairo_line_to(cr, 440, 177);
    cairo_stroke(cr);
}

void DrawPlainPanel(cairo_t* cr) {
    PanelFrame(cr, kLeftSlabX, kSlabY, kSlabW, kSlabH);
    // A faint carved crescent: the help pages and the difficulty buttons
    // lie over it, so it stays a whisper.
    const double cx = kLeftSlabX + kSlabW / 2, cy = kSlabY + kSlabH / 2;
    cairo_arc(cr, cx, cy, 120, 0, 6.2832);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx + 45, cy - 25, 105, 6.2832, 0);
    // The even-odd rule leaves the overlap of the two circles unpainted. The winding rule is put
    // back afterwards because later drawing on this context would inherit the change.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(cr, palette::kMoon, 0.05);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void DrawRecordsPanel(cairo_t* cr, const UiKit& kit) {
    PanelFrame(cr, kLeftSlabX, kSlabY, kSlabW, kSlabH);
    const Point o = kLeftPanel;
    TextStyle rank;
    rank.face = kit.fonts.label.face();
    rank.size = 15;
    rank.outlineWidth = 2;
    rank.align = Align::kRight;
    rank.top = rank.bottom = palette::kMist;
    for (int i = 1; i <= 10; ++i) {
        // The first line falls at 213.25 - 120 = 93.25 and the tenth at 325.
        const double y = kRecordFirstY + kRecordStep * (i - 1) - o.y;
        if (i % 2 == 1) {
            // Odd lines get a faint band from x 168.5 to 472, centred on the text line and 2
            // pixels lower than the line step, so bands never touch.
            RoundedRect(cr, kRecordLeft - 14 - o.x, y - kRecordStep / 2 + 1, 472 - (kRecordLeft - 14 - o.x),
                        kRecordStep - 2, 6);
            SetColour(cr, palette::kMoon, 0.06);
            cairo_fill(cr);
        }
        // Right-aligned at x 164.5, so that "9." and "10." end at the same place, just left of the
        // band.
        DrawText(cr, std::to_string(i) + ".", kRecordLeft - 18 - o.x, y, rank);
    }
}

void DrawDialogPanel(cairo_t* cr) {
    // Leaves 14 pixels at each side and 10 above and below in the 512 x 256 picture.
    PanelFrame(cr, 14, 10, 484, 236);
    // A skull keeps watch over the question.
    Skull(cr, 256, 30, 13, palette::kBone);
}

void DrawNamePanel(cairo_t* cr, const UiKit& kit) {
    PanelFrame(cr, 10, 10, 480, 380);
    const Point o = kNamePanel;
    TextStyle heading;
    heading.face = kit.fonts.title.face();
    heading.size = 40;
    heading.top = palette::kGold;
    heading.bottom = palette::kFlame;
    heading.outlineWidth = 4;
    // The fitted size is stored in the style before both draws, so the glow and the crisp heading
    // match.
    heading.size = FitSize(cr, kit.labels.Get("heading.record"), heading, 400);
    Glow(cr, 500, 400, 10, palette::kFlame, 1.0,
         [&](cairo_t* g) { DrawText(g, kit.labels.Get("heading.record"), 250, 44, heading); });
    DrawText(cr, kit.labels.Get("heading.record"), 250, 44, heading);
    // The fields are centred at x 250, the middle of the panel, with the name at y 182.5 and the
    // country at 263.5.
    FieldWell(cr, kNameValue.x - o.x, kNameValue.y - o.y, kFieldWidth - 20, kFieldHeight - 18);
    FieldWell(cr, kCountryEntryValue.x - o.x, kCountryEntryValue.y - 4 - o.y, kFieldWidth - 20,
              kFieldHeight - 8);
}

}  // namespace gw::assetgen::ui::forms
