// The menu forms' panels and the pictures that line up with them.
#pragma once

#include <string>

#include "ui/forms_layout.h"
#include "ui/ui_kit.h"

namespace gw::assetgen::ui::forms {

// A stone slab with a carved rim; (x, y, w, h) is the slab inside the picture.
void PanelFrame(cairo_t* cr, double x, double y, double w, double h);
// A recessed field for a printed value, centred on (cx, cy) in picture pixels.
void FieldWell(cairo_t* cr, double cx, double cy, double w, double h);
// The lit ring around a focused field.
void FieldRing(cairo_t* cr, int pictureW, int pictureH, double cx, double cy, double w, double h);

// An options label drawn at its screen place into a picture whose top-left
// lies at `origin` on the screen; `lit` is the focused look.
enum class LabelAnchor { kLeft, kCentre };
void OptionLabel(cairo_t* cr, const UiKit& kit, const std::string& text, Point screen, Point origin,
                 LabelAnchor anchor, bool lit, int pictureW, int pictureH);

void DrawOptionsPanel(cairo_t* cr, const UiKit& kit);  // 500 x 400, entry 0
void DrawPlainPanel(cairo_t* cr);                      // 500 x 400, entry 1
void DrawRecordsPanel(cairo_t* cr, const UiKit& kit);  // 500 x 400, entry 2
void DrawDialogPanel(cairo_t* cr);                     // 512 x 256, entry 3
void DrawNamePanel(cairo_t* cr, const UiKit& kit);     // 500 x 400, entry 54

}  // namespace gw::assetgen::ui::forms
