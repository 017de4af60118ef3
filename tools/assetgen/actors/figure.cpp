/*
 * Turns joint angles into picture points and strokes limbs through such points. SolvePose builds
 * the skeleton around a hip at the origin, turns it, measures it and only then moves it into the
 * picture, so each step relies on the one before. Mirroring acts on the drawing context rather
 * than on the joints, so it has to be set before the figure is drawn.
 */
#include "actors/figure.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace gw::assetgen {
namespace {

constexpr double kRad = M_PI / 180.0;

Pt Add(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
Pt Scale(Pt a, double s) {
    return {a.x * s, a.y * s};
}

// With y pointing down, a positive angle turns clockwise on screen: up (0, -1) turned by 90
// degrees becomes (1, 0), so a positive tilt falls forward.
Pt Rotate(Pt p, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

Pt Down(double degrees) {
    return {std::sin(degrees * kRad), std::cos(degrees * kRad)};
}

// t is not clamped; values outside 0 to 1 give points beyond the two ends.
Pt Along(Pt from, Pt to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

Pt UnitFrom(Pt from, Pt to) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    return len > 0 ? Pt{dx / len, dy / len} : Pt{0, -1};
}

Joints SolvePose(const Build& b, const Pose& pose, int width, int height, double feetBelowCentre) {
    Joints j;
    const double lean = pose.lean * kRad;
    j.hip = {0, 0};
    j.shoulder = {std::sin(lean) * b.torso, -std::cos(lean) * b.torso};
    const double headAngle = lean + pose.head * kRad;
    j.neck = Add(j.shoulder, {std::sin(headAngle) * b.neck, -std::cos(headAngle) * b.neck});
    j.head = Add(j.neck, {std::sin(headAngle) * b.headRadius, -std::cos(headAngle) * b.headRadius});

    const LimbPose legs[2] = {pose.backLeg, pose.frontLeg};
    const LimbPose arms[2] = {pose.backArm, pose.frontArm};
    for (int i = 0; i < 2; ++i) {
        // Both angles of a limb are measured from straight down, not from each other: 30 and 30 is
        // a straight leg, and the bend is their difference.
        j.knee[i] = Add(j.hip, Scale(Down(legs[i].upper), b.thigh));
        j.ankle[i] = Add(j.knee[i], Scale(Down(legs[i].lower), b.shin));
        const double shin = legs[i].lower * kRad;
        // The foot stands at right angles to the shin: a vertical shin gives a toe straight ahead,
        // one swung forward by 90 degrees a toe pointing up.
        j.toe[i] = Add(j.ankle[i], {std::cos(shin) * b.foot, -std::sin(shin) * b.foot});
        j.elbow[i] = Add(j.shoulder, Scale(Down(arms[i].upper), b.upperArm));
        j.hand[i] = Add(j.elbow[i], Scale(Down(arms[i].lower), b.forearm));
    }

    const double tilt = pose.tilt * kRad;
    // Every joint must be listed here, or it would miss both the tilt and the final shift.
    Pt* all[] = {&j.hip,      &j.shoulder, &j.neck,   &j.head,     &j.knee[0],  &j.knee[1], &j.ankle[0],
                 &j.ankle[1], &j.toe[0],   &j.toe[1], &j.elbow[0], &j.elbow[1], &j.hand[0], &j.hand[1]};
    for (Pt* p : all) *p = Rotate(*p, tilt);
    j.torsoAngle = lean + tilt;
    j.headAngle = headAngle + tilt;

    // Extent of the body, each joint widened by the thickness drawn around it.
    double lowest = -1e9, left = 1e9, right = -1e9;
    auto widen = [&](Pt p, double r) {
        lowest = std::max(lowest, p.y + r);
        left = std::min(left, p.x - r);
        right = std::max(right, p.x + r);
    };
    widen(j.head, b.headRadius);
    widen(j.hip, b.legWidth);
    widen(j.shoulder, b.armWidth);
    for (int i = 0; i < 2; ++i) {
        widen(j.knee[i], b.legWidth / 2);
        widen(j.ankle[i], b.legWidth / 2);
        widen(j.toe[i], b.legWidth / 2);
        widen(j.hand[i], b.armWidth / 2);
        widen(j.elbow[i], b.armWidth / 2);
    }

    const double cx = width / 2.0, cy = height / 2.0;
    Pt shift;
    shift.x = pose.centreBounds ? cx - (left + right) / 2 + pose.shiftX : cx + pose.shiftX;
    // Puts the lowest edge on the feet line: for a height of 120 the line is row 105, and a lowest
    // extent of 46 gives a shift of 59. hipY counts only when not grounded.
    shift.y = pose.grounded ? cy + feetBelowCentre - lowest : cy + pose.hipY;
    for (Pt* p : all) *p = Add(*p, shift);
    return j;
}

// Needs at least two points to show a line. A width of 9 with an outline of 2 is stroked at 13 in
// ink, then at 9 in colour.
void StrokeLimb(cairo_t* cr, const Pt* points, int count, double width, Rgb colour, double outline) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, points[0].x, points[0].y);
        for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
        if (pass == 0) {
            SetColour(cr, palette::kInk);
            cairo_set_line_width(cr, width + 2 * outline);
        } else {
            SetColour(cr, colour);
            cairo_set_line_width(cr, width);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void FaceDirection(cairo_t* cr, int width, bool facingRight) {
    // Maps x to width - x. The change stays on the context until the caller restores it.
    if (facingRight) return;
    cairo_translate(cr, width, 0);
    cairo_scale(cr, -1, 1);
}

}  // namespace gw::assetgen
