/*
 * Lays the pictures out as a grid of equal cells, ten to a row, and returns the grid as one more
 * picture record. Each pass of the loop handles one picture: it works out a scale and a centred
 * place, draws the checkerboard there, paints the picture over it and writes the label below.
 * Everything goes through one cairo context, so each step that clips or scales is wrapped in a
 * save and restore to keep it from leaking into the next.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/canvas.h"
#include "common/font_face.h"
#include "output/review.h"

namespace gw::assetgen {
namespace {

constexpr int kColumns = 10;
constexpr int kCellWidth = 180;
constexpr int kPictureHeight = 150;
constexpr int kLabelHeight = 18;
constexpr int kCellHeight = kPictureHeight + kLabelHeight;
constexpr int kMargin = 6;

// A checkerboard behind each picture shows where it is transparent.
void DrawChecker(cairo_t* cr, double x, double y, double w, double h) {
    // The clip trims the last column and row of squares when w or h is not a multiple of 8.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    constexpr int kSquare = 8;
    for (int j = 0; j * kSquare < h; ++j)
        for (int i = 0; i * kSquare < w; ++i) {
            const double shade = ((i + j) % 2) ? 0.42 : 0.34;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + i * kSquare, y + j * kSquare, kSquare, kSquare);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

PictureRecord BuildContactSheet(const std::vector<PictureRecord>& pictures) {
    // An empty list counts as one picture, so the sheet still has a row. The division rounds up:
    // 23 pictures give (23 + 9) / 10 = 3 rows, a sheet of 1800 x 504.
    const int count = std::max<int>(1, static_cast<int>(pictures.size()));
    const int rows = (count + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kCellWidth, rows * kCellHeight);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);

    FontFace font(kReviewFontPath);
    cairo_set_font_face(cr, font.face());
    cairo_set_font_size(cr, 11);

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PictureRecord& picture = pictures[i];
        const double cellX = static_cast<double>(i % kColumns) * kCellWidth;
        const double cellY = static_cast<double>(i / kColumns) * kCellHeight;
        const double boxW = kCellWidth - 2 * kMargin, boxH = kPictureHeight - 2 * kMargin;
        // The 1.0 is what stops enlarging. A 336 x 138 picture in the 168 x 138 box gets scale 0.5
        // and sits 34.5 pixels down inside it.
        const double scale = std::min({1.0, boxW / picture.width, boxH / picture.height});
        const double w = picture.width * scale, h = picture.height * scale;
        const double x = cellX + kMargin + (boxW - w) / 2, y = cellY + kMargin + (boxH - h) / 2;
        DrawChecker(cr, x, y, w, h);

        cairo_surface_t* image = SurfaceFromRecord(picture);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        // The filter belongs to the current source pattern, so it must be set after the source
        // surface.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);

        char label[160];
        // A long label is cut at 159 characters.
        std::snprintf(label, sizeof label, "%s  %dx%d", picture.label.c_str(), picture.width, picture.height);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.85);
        cairo_move_to(cr, cellX + kMargin, cellY + kCellHeight - 5);
        cairo_show_text(cr, label);
    }
    return sheet.Finish("contact-sheet.png");
}

}  // namespace gw::assetgen
