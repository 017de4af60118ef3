// The game's one look: moonlit night in deep blues and purples, warm light on
// the hero and the pick-ups, green zombies, a violet witch, bone-white
// skeletons, all with clean dark outlines. Colours and the small drawing
// helpers every picture module shares.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>

namespace gw::assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

namespace palette {
// Night and scenery.
inline constexpr Rgb kInk{0.04, 0.02, 0.08};    // every outline
inline constexpr Rgb kNight{0.05, 0.06, 0.16};  // top of the sky
inline constexpr Rgb kDusk{0.17, 0.11, 0.33};   // purple horizon
inline constexpr Rgb kMoon{0.86, 0.90, 1.00};
inline constexpr Rgb kMist{0.55, 0.60, 0.85};
inline constexpr Rgb kHill{0.10, 0.09, 0.22};
inline constexpr Rgb kHillNear{0.07, 0.06, 0.15};
inline constexpr Rgb kEarth{0.16, 0.11, 0.16};
inline constexpr Rgb kGrass{0.13, 0.22, 0.24};  // blue-green under the moon
inline constexpr Rgb kStone{0.36, 0.36, 0.50};
inline constexpr Rgb kStoneDark{0.18, 0.17, 0.30};
inline constexpr Rgb kStoneLit{0.58, 0.58, 0.74};
inline constexpr Rgb kWood{0.27, 0.18, 0.20};
inline constexpr Rgb kIron{0.12, 0.11, 0.18};
// Warm light.
inline constexpr Rgb kCandle{1.00, 0.74, 0.28};
inline constexpr Rgb kFlame{1.00, 0.45, 0.10};
inline constexpr Rgb kGold{1.00, 0.84, 0.35};
inline constexpr Rgb kBlood{0.78, 0.08, 0.10};
// The hero.
inline constexpr Rgb kSkin{0.96, 0.76, 0.58};
inline constexpr Rgb kCoat{0.62, 0.24, 0.16};  // long red-brown coat
inline constexpr Rgb kCoatDark{0.40, 0.14, 0.12};
inline constexpr Rgb kHat{0.22, 0.15, 0.14};
inline constexpr Rgb kTrousers{0.24, 0.22, 0.36};
inline constexpr Rgb kBoots{0.16, 0.10, 0.10};
inline constexpr Rgb kCord{0.78, 0.56, 0.30};
inline constexpr Rgb kStake{0.72, 0.52, 0.30};
// Monsters.
inline constexpr Rgb kZombie{0.42, 0.70, 0.28};
inline constexpr Rgb kZombieDark{0.24, 0.44, 0.18};
inline constexpr Rgb kRags{0.36, 0.30, 0.42};
inline constexpr Rgb kWitch{0.60, 0.30, 0.80};
inline constexpr Rgb kWitchDark{0.34, 0.14, 0.48};
inline constexpr Rgb kWitchSkin{0.66, 0.82, 0.56};
inline constexpr Rgb kBone{0.93, 0.90, 0.80};
inline constexpr Rgb kBoneShade{0.66, 0.64, 0.62};
inline constexpr Rgb kEyeGlow{1.00, 0.30, 0.20};
}  // namespace palette

Rgb Mix(Rgb a, Rgb b, double t);
// factor > 1 lightens towards white, < 1 darkens towards black.
Rgb Shade(Rgb c, double factor);
inline void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Fills the current path and strokes it with the outline; the path is used up.
void FillAndOutline(cairo_t* cr, Rgb fill, double outlineWidth, Rgb outline = palette::kInk);
// The same with a vertical gradient from y0 (top colour) to y1.
void FillGradientAndOutline(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double outlineWidth,
                            Rgb outline = palette::kInk);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// A radial pool of light: the colour at alpha in the centre, nothing at radius.
void SoftGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// One line of text whose ink box is centred on (cx, cy), filled and outlined.
// Returns the ink width.
double DrawLabel(cairo_t* cr, cairo_font_face_t* face, std::string_view text, double cx, double cy,
                 double size, Rgb fill, double outlineWidth, Rgb outline = palette::kInk);

// Deterministic pseudo-random numbers for scattering details (stars, grass).
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {
        if (state_ == 0) state_ = 1;  // xorshift never leaves zero
    }
    double Next();  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state_;
};

}  // namespace gw::assetgen
