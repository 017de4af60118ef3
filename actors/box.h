// The one contact test of the level: two axis-aligned boxes in game units.
#pragma once

namespace gw {

// Edges in game units, y up: Bottom <= Top, Left <= Right.
struct TBox {
    double Top = 0;
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
};

// The box of a centre and half sizes; each edge is worked out in extended
// precision and rounded once.
inline TBox MakeBox(double x, double y, double halfWidth, double halfHeight) {
    return TBox{static_cast<double>(y + halfHeight), static_cast<double>(x - halfWidth),
                static_cast<double>(y - halfHeight), static_cast<double>(x + halfWidth)};
}

// True when an edge of one box lies inside the other's span on both axes
// (edges included). Deliberately not the interval test: two boxes crossed like
// a plus sign, with no edge of either inside the other, do not touch.
bool BoxesOverlap(TBox a, TBox b);

}  // namespace gw
