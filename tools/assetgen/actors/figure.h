// A jointed side-view figure: a pose (joint angles) is solved into points in
// picture pixels, then each character draws its own body over those points.
// Figures are drawn facing right; the left facing is the mirror image.
#pragma once

#include <cairo.h>

#include "common/palette.h"

namespace gw::assetgen {

struct Pt {
    double x = 0, y = 0;
};

// Angles in degrees. Limb angles are measured from straight down; positive
// swings the limb forward (towards the facing).
struct LimbPose {
    double upper = 0, lower = 0;
};

struct Pose {
    double lean = 0;  // torso from vertical, positive leaning forward
    double head = 0;  // head relative to torso, positive nodding forward
    LimbPose backLeg, frontLeg, backArm, frontArm;
    double tilt = 0;            // the whole body rotated about the hip (falls)
    bool grounded = true;       // lowest point on the feet line; else the hip at hipY
    double hipY = 0;            // below the picture's centre, when not grounded
    double shiftX = 0;          // hip right of the picture's centre
    bool centreBounds = false;  // centre the body's extent instead of the hip (lying)
    double swing = 0;           // free parameter for clothes and hair (-1..1)
};

// Lengths in pixels.
struct Build {
    double thigh = 20, shin = 20, foot = 9;
    double torso = 28, neck = 3, headRadius = 10;
    double upperArm = 16, forearm = 15;
    double legWidth = 9, armWidth = 8;
};

struct Joints {
    Pt hip, shoulder, neck, head;
    Pt knee[2], ankle[2], toe[2];  // [0] back, [1] front
    Pt elbow[2], hand[2];
    double torsoAngle = 0;  // radians, whole-body tilt included
    double headAngle = 0;
};

// Solves the pose and places it in a picture of the given size: a grounded
// figure's lowest point sits feetBelowCentre pixels below the centre.
Joints SolvePose(const Build& build, const Pose& pose, int width, int height, double feetBelowCentre = 45);

// Direction of an angle in degrees measured from straight down, forward positive.
Pt Down(double degrees);
Pt Along(Pt from, Pt to, double t);
inline Pt Plus(Pt a, Pt b, double scale = 1) {
    return {a.x + b.x * scale, a.y + b.y * scale};
}
// Unit vector from one point towards another; straight up when they coincide.
Pt UnitFrom(Pt from, Pt to);
// The forward normal of an "up" direction: up (0, -1) gives forward (1, 0).
inline Pt Forward(Pt up) {
    return {-up.y, up.x};
}

// A limb as a round-capped polyline: ink outline first, then the colour.
void StrokeLimb(cairo_t* cr, const Pt* points, int count, double width, Rgb colour, double outline = 2.0);

// Mirrors the drawing horizontally when facing left.
void FaceDirection(cairo_t* cr, int width, bool facingRight);

}  // namespace gw::assetgen
