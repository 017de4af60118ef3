// "data/Skelet.dat": a bone-white skeleton with a rusty sword and red-glowing
// sockets; it dies by falling apart into a heap of bones.
#include <cmath>

#include "actors/actor_files.h"
#include "actors/figure.h"
#include "actors/monster_pack.h"

namespace gw::assetgen {
namespace {

// The values are the row numbers of the run table in BuildSkeletonPack, and DrawFrame receives
// them as an int, so both have to keep the same order.
enum Run { kWalk, kAttack, kDie };

// SolvePose turns these measures into joints; Skeleton reads the widths and headRadius itself
// while drawing.
Build SkeletonBuild() {
    Build b;
    b.thigh = 23;
    b.shin = 23;
    b.foot = 10;
    b.torso = 32;
    b.neck = 5;
    b.headRadius = 11;
    b.upperArm = 19;
    b.forearm = 18;
    b.legWidth = 5;
    b.armWidth = 4.5;
    return b;
}

// The knobs have a radius of 0.62 times the width, so they stand out from the shaft: width 5 gives
// knobs 6.2 across. Where two bones share a joint, the one drawn later covers the other's knob.
void Bone(cairo_t* cr, Pt a, Pt b, double width, Rgb colour) {
    const Pt shaft[2] = {a, b};
    StrokeLimb(cr, shaft, 2, width, colour, 1.5);
    for (Pt end : {a, b}) {
        EllipsePath(cr, end.x, end.y, width * 0.62, width * 0.62);
        FillAndOutline(cr, colour, 1.3);
    }
}

// A loose bone of the heap: centre, angle in degrees, length.
void LooseBone(cairo_t* cr, double x, double y, double angle, double length) {
    const double a = angle * M_PI / 180;
    // Half the bone as a vector, laid off to both sides of the centre. Angle 30 and length 24 give
    // about (10.4, 6); with y pointing down a positive angle lowers the right end.
    const Pt d{std::cos(a) * length / 2, std::sin(a) * length / 2};
    Bone(cr, {x - d.x, y - d.y}, {x + d.x, y + d.y}, 4.5, palette::kBone);
}

// dir has to be a unit vector, since the numbers along it are pixels: grip from -4 to 3, guard at
// 4, blade from 5 to the tip at 42, narrowing over the last 7. side is dir turned by a quarter.
// Guard and grip come last and cover the blade's root.
void Sword(cairo_t* cr, Pt hand, Pt dir) {
    const Pt side{-dir.y, dir.x};
    const Pt guard0 = Plus(Plus(hand, dir, 4), side, -6), guard1 = Plus(Plus(hand, dir, 4), side, 6);
    const Pt base = Plus(hand, dir, 5), tip = Plus(hand, dir, 42);
    cairo_new_path(cr);
    cairo_move_to(cr, Plus(base, side, -2.6).x, Plus(base, side, -2.6).y);
    cairo_line_to(cr, Plus(Plus(tip, dir, -7), side, -2.6).x, Plus(Plus(tip, dir, -7), side, -2.6).y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, Plus(Plus(tip, dir, -7), side, 2.6).x, Plus(Plus(tip, dir, -7), side, 2.6).y);
    cairo_line_to(cr, Plus(base, side, 2.6).x, Plus(base, side, 2.6).y);
    cairo_close_path(cr);
    FillAndOutline(cr, {0.62, 0.64, 0.74}, 1.5);
    // Rust blotches along the blade.
    for (double t : {12.0, 22.0, 31.0}) {
        const Pt r = Plus(hand, dir, t);
        EllipsePath(cr, r.x, r.y, 1.8, 1.4);
        SetColour(cr, {0.55, 0.28, 0.15}, 0.9);
        cairo_fill(cr);
    }
    const Pt guard[2] = {guard0, guard1};
    StrokeLimb(cr, guard, 2, 3, palette::kIron, 1.2);
    const Pt grip[2] = {Plus(hand, dir, -4), Plus(hand, dir, 3)};
    StrokeLimb(cr, grip, 2, 3.4, palette::kWood, 1.2);
}

// Works in a frame centred on c and turned by angle, in radians, with the face towards +x. Sizes
// scale with r, except for fixed details such as the 3 px the jaw drops when open.
void Skull(cairo_t* cr, Pt c, double angle, double r, bool jawOpen, bool glowing) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    // Jaw first, then the cranium over it.
    RoundedRect(cr, -r * 0.1, r * 0.35 + (jawOpen ? 3 : 0), r * 0.95, r * 0.55, 2.5);
    FillAndOutline(cr, palette::kBone, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.75, r * 0.45);
    cairo_curve_to(cr, -r * 1.15, -r * 0.4, -r * 0.5, -r * 1.05, r * 0.2, -r);
    cairo_curve_to(cr, r * 0.95, -r * 0.95, r * 1.1, -r * 0.2, r * 1.0, r * 0.35);
    cairo_line_to(cr, r * 0.7, r * 0.6);
    cairo_line_to(cr, -r * 0.3, r * 0.62);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, -r, r * 0.6, palette::kBone, palette::kBoneShade, 1.8);
    // Socket, nose and teeth.
    EllipsePath(cr, r * 0.45, -r * 0.05, r * 0.3, r * 0.34);
    SetColour(cr, palette::kInk);
    cairo_fill(cr);
    if (glowing) {
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, angle);
        SoftGlow(cr, r * 0.5, -r * 0.05, r * 0.8, palette::kEyeGlow, 0.7);
        EllipsePath(cr, r * 0.5, -r * 0.05, 1.6, 1.6);
        SetColour(cr, {1.0, 0.75, 0.6});
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, r * 0.85, r * 0.18);
    cairo_line_to(cr, r * 0.95, r * 0.38);
    cairo_line_to(cr, r * 0.72, r * 0.38);
    cairo_close_path(cr);
    SetColour(cr, palette::kInk);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    for (int k = 0; k < 4; ++k) {
        // The lines between the teeth end 3 lower when the jaw is open, so they still reach down
        // onto it.
        cairo_move_to(cr, r * (0.05 + k * 0.22), r * 0.45);
        cairo_line_to(cr, r * (0.05 + k * 0.22), r * 0.72 + (jawOpen ? 3 : 0));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Reads just hip and shoulder, which lets the heap frames call it with a Joints that has nothing
// else filled in. For an upright body up is (0, -1) and fwd is (1, 0), the way the figure faces.
void Ribcage(cairo_t* cr, const Joints& j) {
    const Pt up = UnitFrom(j.hip, j.shoulder), fwd{-up.y, up.x};
    // Spine of stacked vertebrae.
    for (int k = 0; k <= 6; ++k) {
        const Pt v = Plus(Along(j.hip, j.shoulder, k / 6.0), fwd, -3);
        EllipsePath(cr, v.x, v.y, 2.8, 2.4);
        FillAndOutline(cr, palette::kBoneShade, 1.1);
    }
    // Four ribs curling forward and down to the breastbone.
    for (int k = 0; k < 4; ++k) {
        // Roots sit at 0.92, 0.80, 0.68 and 0.56 of the way up the spine, and the reach shrinks
        // from 13 to 10, so the cage narrows downwards.
        const Pt root = Plus(Along(j.hip, j.shoulder, 0.92 - k * 0.12), fwd, -3);
        const Pt front = Plus(Plus(root, fwd, 13 - k), up, -5);
        const Pt ctrl = Plus(Plus(root, fwd, 9), up, 5);
        // An ink stroke 5 wide, then a bone stroke 2.4 wide on the same curve, leaves a dark rim
        // of 1.3 on both sides.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, root.x, root.y);
            cairo_curve_to(cr, ctrl.x, ctrl.y, front.x, front.y + 1, front.x, front.y);
            SetColour(cr, pass ? palette::kBone : palette::kInk);
            cairo_set_line_width(cr, pass ? 2.4 : 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // Pelvis.
    const Pt hip = j.hip;
    EllipsePath(cr, hip.x - 2, hip.y - 2, 9, 6);
    FillAndOutline(cr, palette::kBoneShade, 1.5);
    EllipsePath(cr, hip.x + 1, hip.y - 1, 3, 2.5);
    SetColour(cr, palette::kInk);
    cairo_fill(cr);
}

struct Look {
    bool jawOpen = false;
    bool sword = true;
    double swordAngle = 35;  // degrees from straight down, forward positive
    bool glowing = true;
};

// Layers from far to near: shadow, far arm, legs, ribcage, skull, sword, near arm. Index 0 is the
// far limb in shaded bone, index 1 the near one. The sword goes before the near arm so that the
// fist closes over its grip.
void Skeleton(cairo_t* cr, const Pose& pose, int width, int height, const Look& look) {
    const Build b = SkeletonBuild();
    const Joints j = SolvePose(b, pose, width, height);
    SetColour(cr, palette::kInk, 0.35);
    EllipsePath(cr, j.hip.x, height / 2.0 + 44, 20, 3.2);
    cairo_fill(cr);
    const Rgb far = palette::kBoneShade;
    Bone(cr, j.shoulder, j.elbow[0], b.armWidth, far);
    Bone(cr, j.elbow[0], j.hand[0], b.armWidth - 0.5, far);
    for (int i = 0; i < 2; ++i) {
        const Rgb c = i ? palette::kBone : far;
        Bone(cr, j.hip, j.knee[i], b.legWidth, c);
        Bone(cr, j.knee[i], j.ankle[i], b.legWidth - 0.5, c);
        Bone(cr, j.ankle[i], j.toe[i], b.legWidth - 1, c);
    }
    Ribcage(cr, j);
    Skull(cr, j.head, j.headAngle, b.headRadius, look.jawOpen, look.glowing);
    if (look.sword) {
        // Adding the tilt turns the blade with the body. Sine goes to x and cosine to y because 0
        // means straight down: 35 gives about (0.57, 0.82), and 90 points straight ahead.
        const double a = (look.swordAngle + pose.tilt) * M_PI / 180;
        Sword(cr, j.hand[1], {std::sin(a), std::cos(a)});
    }
    Bone(cr, j.shoulder, j.elbow[1], b.armWidth, palette::kBone);
    Bone(cr, j.elbow[1], j.hand[1], b.armWidth - 0.5, palette::kBone);
    EllipsePath(cr, j.hand[1].x, j.hand[1].y, 3.2, 3.2);
    FillAndOutline(cr, palette::kBone, 1.3);
}

// Frames 0 and 2 are the long strides with the legs exchanged, 1 and 3 the passing steps with the
// legs exchanged, so the four loop. The back arm swings against the back leg, while the front arm
// shifts by just 4 degrees.
Pose Walk(int frame) {
    Pose p;
    p.lean = 4;
    p.head = 4;
    const LimbPose reach{26, 10}, push{-22, -36}, planted{2, 0}, lifted{22, -32};
    switch (frame) {
        case 0:
            p.frontLeg = reach;
            p.backLeg = push;
            p.backArm = {24, 40};
            break;
        case 1:
            p.frontLeg = planted;
            p.backLeg = lifted;
            p.backArm = {4, 16};
            break;
        case 2:
            p.frontLeg = push;
            p.backLeg = reach;
            p.backArm = {-24, -8};
            break;
        default:
            p.frontLeg = lifted;
            p.backLeg = planted;
            p.backArm = {4, 16};
            break;
    }
    p.frontArm = {12.0 + (frame % 2) * 4, 50};
    p.shiftX = -6;
    return p;
}

void Rattle(cairo_t* cr, double x, double y) {
    SetColour(cr, palette::kBone, 0.75);
    cairo_set_line_width(cr, 1.6);
    // Arcs are stroked one at a time because cairo_arc joins itself to an existing current point
    // with a straight line. Negative angles lie above the centre, giving marks at the upper left
    // and upper right.
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, x, y, 8 + k * 5, -2.6, -2.0);
        cairo_stroke(cr);
        cairo_arc(cr, x, y, 8 + k * 5, -1.1, -0.5);
        cairo_stroke(cr);
    }
}

// Walk and attack return early; what remains is dying, where frames 0 and 1 still pose the whole
// figure and the later ones place loose parts around ground.
void DrawFrame(cairo_t* cr, int run, int index, int width, int height) {
    const double ground = height / 2.0 + 45;
    if (run == kWalk) {
        // The jaw opens on odd frames, so the teeth chatter as he walks.
        Skeleton(cr, Walk(index), width, height, {index % 2 == 1, true, 40, true});
        return;
    }
    if (run == kAttack) {
        Pose p;
        Look look;
        look.jawOpen = true;
        if (index == 0) {
            // Crouched, the blade drawn back behind him.
            p.lean = -8;
            p.head = 14;
            p.frontArm = {-115, -105};
            p.backArm = {40, 70};
            p.frontLeg = {50, 0};
            p.backLeg = {-20, -60};
            p.shiftX = 8;
            // Points back and slightly up, about (-0.98, -0.17); the 92 of the lunge points almost
            // level ahead.
            look.swordAngle = -100;
        } else {
            p.lean = 26;
            p.head = -6;
            p.frontArm = {88, 92};
            p.backArm = {-50, -30};
            p.frontLeg = {44, 14};
            p.backLeg = {-34, -24};
            p.shiftX = -22;
            look.swordAngle = 92;
        }
        Skeleton(cr, p, width, height, look);
        if (index == 1) {
            // The swish of the blade.
            SetColour(cr, palette::kMoon, 0.55);
            cairo_set_line_width(cr, 2);
            // Placed from the middle of the picture, not from the hand, so a changed lunge needs
            // these arcs adjusted as well.
            for (int k = 0; k < 3; ++k) {
                cairo_arc(cr, width / 2.0 - 10, height / 2.0 - 6, 52 + k * 6, -1.2, -0.15);
                cairo_stroke(cr);
            }
        }
        return;
    }
    if (index < 2) {
        Pose p;
        Look look;
        if (index == 0) {
            p.lean = -22;
            p.head = -28;
            p.frontArm = {50, 80};
            p.backArm = {-40, -10};
            p.frontLeg = {18, 4};
            p.backLeg = {-14, -6};
            look.jawOpen = true;
            look.swordAngle = 120;
        } else {
            p.tilt = -24;
            p.lean = 20;
            p.head = 30;
            p.frontLeg = {60, -40};
            p.backLeg = {20, -70};
            p.frontArm = {60, 20};
            p.backArm = {-20, -40};
            p.centreBounds = true;
            look.sword = false;
            look.glowing = false;
        }
        Skeleton(cr, p, width, height, look);
        if (index == 0) Rattle(cr, width / 2.0, height / 2.0 - 20);
        if (index == 1) {
            // The sword drops away.
            const double a = 1.9;
            // Grip near the ground, blade pointing up and a little back; the minus is there
            // because y points down.
            Sword(cr, {width / 2.0 + 30, ground - 8}, {std::cos(a), -std::sin(a)});
        }
        return;
    }
    // Falling apart, then the heap; nothing sinks below the ground.
    const double cx = width / 2.0;
    cairo_rectangle(cr, 0, 0, width, ground + 1.5);
    cairo_clip(cr);
    SetColour(cr, palette::kInk, 0.35);
    EllipsePath(cr, cx, ground - 1, 50, 4);
    cairo_fill(cr);
    // Same place in both heap frames, so the sword lies still while the bones settle over it.
    Sword(cr, {cx + 26, ground - 6}, {-0.999, 0.04});
    if (index == 2) {
        LooseBone(cr, cx - 34, ground - 18, 30, 24);
        LooseBone(cr, cx - 14, ground - 30, -60, 22);
        LooseBone(cr, cx + 6, ground - 12, 80, 23);
        LooseBone(cr, cx + 22, ground - 26, 20, 19);
        LooseBone(cr, cx - 28, ground - 5, -10, 22);
        Joints j;
        j.hip = {cx - 4, ground - 20};
        j.shoulder = {cx + 22, ground - 40};
        Ribcage(cr, j);
        // The radius 11 repeats headRadius from SkeletonBuild; change them together.
        Skull(cr, {cx + 36, ground - 58}, 0.6, 11, true, false);
    } else {
        // Per bone: x from the centre, y from the ground, angle in degrees.
        const double bones[][3] = {{-30, -5, 8},   {-12, -7, -20}, {10, -5, 15}, {28, -6, -8},
                                   {-22, -12, 60}, {16, -13, -55}, {0, -14, 5}};
        for (const auto& bn : bones) LooseBone(cr, cx + bn[0], ground + bn[1], bn[2], 22);
        Joints j;
        j.hip = {cx - 16, ground - 12};
        j.shoulder = {cx + 14, ground - 18};
        Ribcage(cr, j);
        Skull(cr, {cx + 2, ground - 30}, -0.25, 11, false, false);
    }
}

}  // namespace

void BuildSkeletonPack(AssetSet& out) {
    // Rows follow Run: frame count, then picture width and height. The counts match the indices
    // DrawFrame tells apart: four strides, two attack poses, four stages of dying.
    BuildMonsterPack(out, "Skelet.dat", {{4, 84, 146}, {2, 160, 130}, {4, 134, 130}}, DrawFrame);
}

}  // namespace gw::assetgen
