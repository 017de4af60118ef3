// Small drawings shared by the HUD and the help pages, each centred on
// (cx, cy) and scaled by s (1 = about 40 pixels tall).
#pragma once

#include <cairo.h>

namespace gw::assetgen::ui {

// A heart filled from the bottom to `level` (0..1); the rest shows empty.
void Heart(cairo_t* cr, double cx, double cy, double s, double level);
void StakeBundle(cairo_t* cr, double cx, double cy, double s, int stakes);
void Hourglass(cairo_t* cr, double cx, double cy, double s);
void HeroHead(cairo_t* cr, double cx, double cy, double s);
// A leather purse with a number of points on it.
void CoinPurse(cairo_t* cr, double cx, double cy, double s, cairo_font_face_t* face, const char* points);
void HealthPotion(cairo_t* cr, double cx, double cy, double s, bool large);
void PowerCord(cairo_t* cr, double cx, double cy, double s);
void Zombie(cairo_t* cr, double cx, double cy, double s);
void Witch(cairo_t* cr, double cx, double cy, double s);
void Skeleton(cairo_t* cr, double cx, double cy, double s);

}  // namespace gw::assetgen::ui
