// Night graveyard scenery shared by the menu backdrop, the loading screen and
// the game-over picture: sky, moon, hills, dead trees, graves, fence.
#pragma once

#include <cairo.h>

#include "ui/ui_style.h"

namespace gw::assetgen::ui {

void NightSky(cairo_t* cr, double w, double h, double horizon);
void Moon(cairo_t* cr, double cx, double cy, double r);
// A band of rolling hills in silhouette from baseY up to about baseY - height.
void Hills(cairo_t* cr, double w, double baseY, double height, Rgb c, unsigned seed);
void DeadTree(cairo_t* cr, double x, double baseY, double height, double lean, unsigned seed);
// kind 0: rounded headstone, 1: cross, 2: pointed obelisk.
void Grave(cairo_t* cr, double cx, double baseY, double w, double h, int kind, Rgb c);
void IronFence(cairo_t* cr, double x0, double x1, double baseY, double h);
// Drifting ground mist along y.
void Mist(cairo_t* cr, double w, double y, double thickness, double alpha, unsigned seed);
void Bat(cairo_t* cr, double cx, double cy, double span);
// A jack-o'-lantern with a candle inside.
void Pumpkin(cairo_t* cr, double cx, double cy, double r, bool lit);
void Candle(cairo_t* cr, double cx, double baseY, double h, double w);
void Skull(cairo_t* cr, double cx, double cy, double r, Rgb bone);

}  // namespace gw::assetgen::ui
