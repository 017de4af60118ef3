// The hero's figure: a monster hunter in a long red-brown coat and a wide hat,
// a cord at his belt. Shared by every hero frame.
#pragma once

#include "actors/figure.h"

namespace gw::assetgen {

enum class WhipHold { kNone, kRaisedBehind, kThrustForward };
enum class HatPlace { kOnHead, kFlying, kOverFace };

struct HeroExtras {
    WhipHold whip = WhipHold::kNone;
    double whipEndY = 0;  // picture row where the cord leaves the right edge (kThrustForward)
    HatPlace hat = HatPlace::kOnHead;
    bool dazed = false;  // stars of pain round the head
    bool eyesShut = false;
};

Build HeroBuild();
void DrawHero(cairo_t* cr, const Joints& j, const Pose& pose, const HeroExtras& extras, int width,
              int height);

}  // namespace gw::assetgen
