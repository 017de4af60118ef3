// data/Forms.dat: the 56 pictures of the start-game, options, help,
// high-score, dialog and name-entry screens, at the entries the menus load.
#include <stdexcept>

#include "ui/buttons.h"
#include "ui/forms_panels.h"
#include "ui/scenery.h"
#include "ui/ui_builders.h"

namespace gw::assetgen::ui {
namespace {

using forms::Point;

// Screen titles: 400 x 100 at (420, 100); the right 20 pixels lie off screen.
void DrawTitle(cairo_t* cr, const UiKit& kit, const std::string& text) {
    // The banner ends at x 364, which is screen x 784, so it stays visible although the picture
    // runs off the screen.
    const double x = 24, y = 14, w = 340, h = 60;
    Glow(cr, 400, 100, 10, palette::kInk, 0.9, [&](cairo_t* g) {
        PointedBanner(g, x + 3, y + 5, w, h);
        cairo_fill(g);
    });
    PointedBanner(cr, x, y, w, h);
    FillGradientAndOutline(cr, y, y + h, kPanelLit, kPanelDark, 4);
    PointedBanner(cr, x + 8, y + 6, w - 16, h - 12);
    SetColour(cr, palette::kMist, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    TextStyle style;
    style.face = kit.fonts.title.face();
    style.size = 42;
    style.top = palette::kMoon;
    style.bottom = {0.62, 0.66, 0.90};
    style.outlineWidth = 4;
    // The 70 pixels held back keep the title clear of the banner's points, leaving 270 for the
    // text.
    style.size = FitSize(cr, text, style, w - 70);
    // The glow uses the already fitted style and is drawn first, so the crisp title lies on top of
    // it.
    Glow(cr, 400, 100, 10, palette::kWitch, 1.2,
         [&](cairo_t* g) { DrawText(g, text, x + w / 2, y + h / 2, style); });
    DrawText(cr, text, x + w / 2, y + h / 2, style);
}

// 400 x 100 at (20, 130): the words above the difficulty buttons.
void DrawChooseCaption(cairo_t* cr, const UiKit& kit) {
    TextStyle style;
    style.face = kit.fonts.label.face();
    style.size = 30;
    style.top = palette::kBone;
    style.bottom = Mix(palette::kBone, palette::kMist, 0.5);
    style.outlineWidth = 3;
    // Fitted to 340 of the 400 pixels, which leaves at least 30 free on each side of the centred
    // caption.
    style.size = FitSize(cr, kit.labels.Get("heading.choose"), style, 340);
    DrawText(cr, kit.labels.Get("heading.choose"), 200, 50, style);
}

// 450 x 200 at (10, 310): under the hardest difficulty and the start button;
// candles and a carved divider frame the start button, the middle stays clear.
void DrawStartFooting(cairo_t* cr) {
    const double divY = 92;  // between the third difficulty and the start button
    // The divider is stroked twice: a wide dark line, then a narrow pale one on top, so it reads
    // as a groove with dark edges.
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 90, divY);
    cairo_line_to(cr, 360, divY);
    cairo_stroke(cr);
    SetColour(cr, palette::kMist, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 90, divY);
    cairo_line_to(cr, 360, divY);
    cairo_stroke(cr);
    // A step of 2 visits only -1 and 1. The diamonds are centred at x 85 and 365 and reach 7
    // pixels each way, so they cover the divider's ends at 90 and 360.
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 225 + side * 140;
        cairo_move_to(cr, cx, divY - 7);
        cairo_line_to(cr, cx + 7, divY);
        cairo_line_to(cr, cx, divY + 7);
        cairo_line_to(cr, cx - 7, divY);
        cairo_close_path(cr);
        FillGradientAndOutline(cr, divY - 7, divY + 7, palette::kStoneLit, palette::kStoneDark, 2);
    }
    // The candles and skulls are placed at x 46 to 92 on the left and 380 to 402 on the right,
    // which keeps the start button's middle free.
    Candle(cr, 70, 178, 34, 10);
    Candle(cr, 92, 178, 22, 8);
    Candle(cr, 380, 178, 30, 10);
    Skull(cr, 402, 168, 10, palette::kBone);
    Skull(cr, 46, 170, 8, palette::kBoneShade);
}

// Passes the focus quad's corner as the origin to the routine that drew the plain label. Shown at
// that corner, the picture puts the lit label back on the same screen point.
void FocusLabel(PackWriter& pack, int entry, const UiKit& kit, const std::string& key, Point focusQuad,
                Point screen, forms::LabelAnchor anchor) {
    Canvas c(450, 80);
    forms::OptionLabel(c.cr(), kit, kit.labels.Get(key), screen, focusQuad, anchor, true, 450, 80);
    pack.Set(entry, c);
}

void FocusField(PackWriter& pack, int entry, Point focusQuad, Point value) {
    Canvas c(450, 80);
    // The offset of 2 matches the one used for the country field in the options panel; change one
    // and the ring no longer sits evenly around the field.
    forms::FieldRing(c.cr(), 450, 80, value.x - focusQuad.x, value.y + 2 - focusQuad.y, forms::kFieldWidth,
                     forms::kFieldHeight);
    pack.Set(entry, c);
}

}  // namespace

// Builds the pack entry by entry. Each picture gets its own canvas, is drawn and is then stored
// under a fixed number. Between them the calls fill entries 0 to 55 once each, not in numerical
// order, so a new picture needs a larger count as well as a free number.
void BuildForms(const UiKit& kit, AssetSet& out) {
    using namespace forms;
    PackWriter pack(out, "Forms.dat", 56);
    const auto& L = kit.labels;
    const auto& F = kit.fonts;

    {
        // The canvas size must agree with the coordinates fixed inside the panel's drawing
        // function, which does not receive it.
        Canvas c(500, 400);
        DrawOptionsPanel(c.cr(), kit);
        pack.Set(0, c);
    }
    {
        Canvas c(500, 400);
        DrawPlainPanel(c.cr());
        pack.Set(1, c);
    }
    {
        Canvas c(500, 400);
        DrawRecordsPanel(c.cr(), kit);
        pack.Set(2, c);
    }
    {
        Canvas c(512, 256);
        DrawDialogPanel(c.cr());
        pack.Set(3, c);
    }
    {
        Canvas c(500, 400);
        DrawNamePanel(c.cr(), kit);
        pack.Set(54, c);
    }

    // Dialog and name entry answers.
    const ButtonLook answer{200, 100, 124, 46, -1, -1, 26, PlateShape::kSlab};
    AddButtonPair(pack, 4, answer, L.Get("button.yes"), F);
    AddButtonPair(pack, 6, answer, L.Get("button.no"), F);
    AddButtonPair(pack, 48, answer, L.Get("button.ok"), F);
    AddButtonPair(pack, 50, answer, L.Get("button.cancel"), F);
    // Options: the mode pair overlaps by 55 pixels, so its plates stay narrow.
    AddButtonPair(pack, 8, {200, 50, 120, 34, -1, -1, 19, PlateShape::kSlab}, L.Get("button.window"), F);
    // Pictures 200 wide that overlap by 55 have centres 145 apart. Half of each plate is 60 + 75 =
    // 135, so a gap of 10 pixels remains between them.
    AddButtonPair(pack, 10, {200, 50, 150, 34, -1, -1, 19, PlateShape::kSlab}, L.Get("button.fullscreen"), F);
    const ButtonLook onOff{100, 50, 64, 32, -1, -1, 19, PlateShape::kSlab};
    AddButtonPair(pack, 12, onOff, L.Get("button.on"), F);
    AddButtonPair(pack, 14, onOff, L.Get("button.off"), F);
    // Help page turns.
    const ButtonLook page{300, 200, 160, 48, -1, -1, 26, PlateShape::kBanner};
    AddButtonPair(pack, 16, page, L.Get("button.previous"), F);
    AddButtonPair(pack, 18, page, L.Get("button.next"), F);
    // High scores: the two actions under the table and the three tabs on top.
    const ButtonLook action{250, 150, 178, 44, -1, -1, 22, PlateShape::kSlab};
    AddButtonPair(pack, 20, action, L.Get("button.clear"), F);
    AddButtonPair(pack, 22, action, L.Get("button.world"), F);
    const auto difficulty = L.All("difficulty");
    // Checked before the loops below index the names 0 to 2; a shorter list would be read past its
    // end.
    if (difficulty.size() != 3) throw std::runtime_error("labels: need exactly three difficulty names");
    const ButtonLook tab{300, 200, 140, 44, -1, -1, 22, PlateShape::kTab};
    // A pair takes two entries, so the tabs start at 24, 26 and 28 in the order of the names.
    for (int t = 0; t < 3; ++t)
        AddButtonPair(pack, 24 + 2 * t, tab, difficulty[static_cast<std::size_t>(t)], F);
    // Start-game menu: start, then the difficulties from the hardest (32) to
    // the easiest (36).
    AddButtonPair(pack, 30, {200, 100, 164, 52, -1, -1, 30, PlateShape::kBanner}, L.Get("button.play"), F);
    const ButtonLook level{200, 100, 156, 46, -1, -1, 24, PlateShape::kBanner};
    // Counts down by twos, so the first name goes to 36, the second to 34 and the third to 32, the
    // reverse of the tabs.
    for (int t = 0; t < 3; ++t)
        AddButtonPair(pack, 36 - 2 * t, level, difficulty[static_cast<std::size_t>(t)], F);

    {
        Canvas c(400, 100);
        DrawChooseCaption(c.cr(), kit);
        pack.Set(38, c);
    }
    const struct {
        int entry;
        const char* key;
    } titles[] = {
        {39, "heading.options"}, {40, "heading.records"}, {41, "heading.help"}, {42, "heading.start"}};
    // These titles share one canvas size and one drawing routine; only the label and the entry
    // differ.
    for (const auto& t : titles) {
        Canvas c(400, 100);
        DrawTitle(c.cr(), kit, L.Get(t.key));
        pack.Set(t.entry, c);
    }
    {
        Canvas c(450, 200);
        DrawStartFooting(c.cr());
        pack.Set(55, c);
    }

    // Options focus pictures: the lit label exactly over the panel's label;
    // 46 also frames the name entry's fields.
    FocusLabel(pack, 43, kit, "option.display", kFocusDisplay, {kOptionLabelX, kDisplayY},
               LabelAnchor::kLeft);
    // Each label needs its own quad corner, because the quads are not aligned: music lands at (64,
    // 41) in its picture, the display label at (21, 40).
    FocusLabel(pack, 44, kit, "option.music", kFocusMusic, {kOptionLabelX, kMusicY}, LabelAnchor::kLeft);
    FocusLabel(pack, 45, kit, "option.sound", kFocusSound, {kOptionLabelX, kSoundY}, LabelAnchor::kLeft);
    // The anchor must be the one the panel used for this label, or the lit text shifts sideways.
    FocusLabel(pack, 52, kit, "option.country", kFocusCountryLabel, kCountryLabel, LabelAnchor::kCentre);
    FocusLabel(pack, 53, kit, "option.keepkey", kFocusKeepKeyLabel, kKeepKeyLabel, LabelAnchor::kCentre);
    FocusField(pack, 46, kFocusCountryValue, kCountryValue);
    // Both rings come out centred on (225, 42) in their pictures: here 221 + 4 and 449 + 2 - 409.
    FocusField(pack, 47, kFocusKeepKeyValue, kKeepKeyValue);
    // Comes after the last entry has been set.
    pack.Close();
}

}  // namespace gw::assetgen::ui
