/*
 * Draws the icon once as cairo paths and delivers it either as pixels or as SVG bytes. DrawIcon
 * scales a fixed 256-unit layout to the asked size and paints back to front: sky, moon, hill,
 * stone, hand, earth, then the tile's outline. Both outputs go through it, so a change to a shape
 * reaches every size and the SVG alike.
 */
#include "icon/icon.h"

#include <cairo-svg.h>

#include <cmath>
#include <stdexcept>

#include "common/canvas.h"
#include "common/palette.h"

namespace gw::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Coordinates and line widths are in these units, so a new shape must be laid out on the same
// square.
constexpr double kDesign = 256;  // the paths below are laid out on 256 x 256

// Sky, clip and outline all use this one path, which keeps their edges together; it spans 8 to 248
// on both axes.
void TilePath(cairo_t* cr) {
    RoundedRect(cr, 8, 8, 240, 240, 44);
}

void TileSky(cairo_t* cr) {
    TilePath(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::kNight.r, palette::kNight.g, palette::kNight.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, palette::kDusk.r, palette::kDusk.g, palette::kDusk.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

// The 8-unit line is centred on the tile's edge and reaches from 4 to 252, still inside the 256
// square.
void TileOutline(cairo_t* cr) {
    TilePath(cr);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void Moon(cairo_t* cr) {
    // The glow reaches x = 172 + 78 = 250, past the tile's edge at 248, so it relies on the clip
    // set in DrawIcon.
    SoftGlow(cr, 172, 78, 78, palette::kMist, 0.55);
    cairo_arc(cr, 172, 78, 40, 0, 2 * kPi);
    FillAndOutline(cr, palette::kMoon, 5);
    // Two craters, so it reads as a moon and not a lamp.
    SetColour(cr, palette::kMist, 0.55);
    EllipsePath(cr, 160, 70, 9, 8);
    cairo_fill(cr);
    EllipsePath(cr, 184, 94, 6, 5);
    cairo_fill(cr);
}

void Hill(cairo_t* cr) {
    cairo_move_to(cr, 0, 204);
    cairo_curve_to(cr, 70, 184, 170, 186, 256, 200);
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    SetColour(cr, palette::kHillNear);
    cairo_fill(cr);
}

void Gravestone(cairo_t* cr) {
    // A slab with a round top, leaning a little as old stones do.
    cairo_save(cr);
    // The origin moves to the middle of the stone's foot, so the lean turns about that point and
    // the stone's own y values are negative.
    cairo_translate(cr, 104, 206);
    cairo_rotate(cr, -0.06);
    cairo_move_to(cr, -44, 0);
    cairo_line_to(cr, -44, -92);
    // With y pointing down, pi to 2 pi runs over the top. The peak is -92 - 44 = -136, where the
    // gradient starts.
    cairo_arc(cr, 0, -92, 44, kPi, 2 * kPi);
    cairo_line_to(cr, 44, 0);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, -136, 0, palette::kStoneLit, palette::kStoneDark, 7);
    // The cross cut into it.
    cairo_rectangle(cr, -7, -118, 14, 70);
    cairo_rectangle(cr, -26, -100, 52, 14);
    // Both bars are filled as one path, so the translucent ink is not doubled where they cross.
    SetColour(cr, palette::kInk, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Hand(cairo_t* cr) {
    // Wrist out of the earth, palm open, three fingers and a thumb.
    cairo_move_to(cr, 172, 214);
    cairo_line_to(cr, 176, 176);
    cairo_curve_to(cr, 166, 172, 160, 160, 162, 150);  // thumb's base
    cairo_line_to(cr, 156, 136);
    cairo_curve_to(cr, 154, 130, 162, 128, 165, 134);
    cairo_line_to(cr, 172, 148);
    cairo_line_to(cr, 170, 124);
    cairo_curve_to(cr, 170, 117, 179, 117, 179, 124);  // first finger
    cairo_line_to(cr, 181, 145);
    cairo_line_to(cr, 185, 118);
    cairo_curve_to(cr, 186, 111, 195, 112, 194, 119);  // middle finger
    cairo_line_to(cr, 191, 147);
    cairo_line_to(cr, 198, 126);
    cairo_curve_to(cr, 200, 120, 208, 123, 206, 129);  // ring finger
    cairo_line_to(cr, 198, 160);
    cairo_curve_to(cr, 196, 170, 192, 176, 190, 178);
    cairo_line_to(cr, 194, 214);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, 112, 214, Shade(palette::kZombie, 1.15), palette::kZombieDark, 6);
}

// Must come after Hand: the mound spans x 146 to 220 and rises to about y = 202, hiding the
// wrist's cut end at 214.
void Earth(cairo_t* cr) {
    // A mound where the hand breaks through.
    cairo_move_to(cr, 146, 216);
    cairo_curve_to(cr, 156, 198, 206, 196, 220, 216);
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kEarth, 5);
}

// cairo may deliver the document in several pieces, so each is appended to what came before.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void DrawIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    // Line widths scale too: at 48 pixels the factor is 0.1875 and the 8-unit outline becomes 1.5
    // pixels.
    cairo_scale(cr, size / kDesign, size / kDesign);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    TileSky(cr);
    // The moon's glow and the hill stay on the tile.
    cairo_save(cr);
    TilePath(cr);
    cairo_clip(cr);
    Moon(cr);
    Hill(cr);
    Gravestone(cr);
    Hand(cr);
    Earth(cr);
    // A clip can only be narrowed, so restoring is what lifts it. The outline has to follow, or
    // its outer half would be cut off.
    cairo_restore(cr);
    TileOutline(cr);
    cairo_restore(cr);
}

PictureRecord RasteriseIcon(int size) {
    Canvas canvas(size, size);
    DrawIcon(canvas.cr(), size);
    return canvas.Finish("icon " + std::to_string(size) + "px");
}

std::vector<std::uint8_t> IconSvg() {
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, kDesign, kDesign);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, kDesign);
    // The status is read while the context still exists, and the throw waits until context and
    // surface are released.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);  // the document is complete only now
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("icon.svg: ") + cairo_status_to_string(status));
    return bytes;
}

}  // namespace gw::assetgen
