#include "actors/box.h"

namespace gw {

namespace {

// An edge of b inside a's span on both axes.
bool EdgeInside(const TBox& a, const TBox& b) {
    const bool horizontally =
        (a.Left <= b.Left && b.Left <= a.Right) || (a.Left <= b.Right && b.Right <= a.Right);
    const bool vertically =
        (a.Bottom <= b.Top && b.Top <= a.Top) || (a.Bottom <= b.Bottom && b.Bottom <= a.Top);
    return horizontally && vertically;
}

}  // namespace

bool BoxesOverlap(TBox a, TBox b) {
    return EdgeInside(a, b) || EdgeInside(b, a);
}

}  // namespace gw
