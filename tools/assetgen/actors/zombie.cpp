// "data/Zombie.dat": a shambling green corpse in rags, arms reaching ahead.
#include <cmath>

#include "actors/actor_files.h"
#include "actors/figure.h"
#include "actors/monster_pack.h"

namespace gw::assetgen {
namespace {

// DrawFrame compares its run number with these values, and their order matches the three entries
// in BuildZombiePack. Moving one without the other would draw the wrong poses at the wrong frame
// size.
enum Run { kWalk, kAttack, kDie };

constexpr Rgb kTrousers{0.26, 0.22, 0.24};

// SolvePose places the joints from these measures, while Arm, Leg and Head take widths and the
// head radius from them. Torso uses fixed offsets instead, so a thicker or thinner body has to be
// changed there too.
Build ZombieBuild() {
    Build b;
    b.thigh = 20;
    b.shin = 21;
    b.foot = 10;
    b.torso = 29;
    b.neck = 2;
    b.headRadius = 11;
    b.upperArm = 17;
    b.forearm = 17;
    b.legWidth = 9;
    b.armWidth = 7.5;
    return b;
}

// Paints from the inside out: bare arm, then a sleeve 3 wider that hides the first 70% of the
// upper arm, then fingers and palm. A shade below 1 darkens the arm that lies behind the body.
void Arm(cairo_t* cr, const Joints& j, int i, const Build& b, double shade) {
    const Pt arm[3] = {j.shoulder, j.elbow[i], j.hand[i]};
    StrokeLimb(cr, arm, 3, b.armWidth, Shade(palette::kZombie, shade));
    const Pt sleeve[2] = {j.shoulder, Along(j.shoulder, j.elbow[i], 0.7)};
    StrokeLimb(cr, sleeve, 2, b.armWidth + 3, Shade(palette::kRags, shade));
    // Bony fingers with long nails.
    const Pt dir = UnitFrom(j.elbow[i], j.hand[i]);
    // The side vector is the forearm direction turned a quarter, so the hand keeps its shape at
    // any arm angle. Finger roots sit 2.2 apart and the tips 3.7 apart (2.2 + 1.5), which fans
    // them out.
    for (int k = -1; k <= 1; ++k) {
        const Pt side{-dir.y, dir.x};
        const Pt base = Plus(j.hand[i], side, k * 2.2);
        const Pt finger[2] = {base, Plus(Plus(base, dir, 7), side, k * 1.5)};
        StrokeLimb(cr, finger, 2, 2.2, Shade(palette::kZombie, shade), 1.2);
    }
    // The palm comes after the fingers because its radius of 4 covers their roots, which lie at
    // most 2.2 from its centre.
    EllipsePath(cr, j.hand[i].x, j.hand[i].y, 4, 4);
    FillAndOutline(cr, Shade(palette::kZombie, shade), 1.6);
}

// The cloth must be stroked last: at 10.5 wide against 8 for the skin, it hides the thigh and the
// top 30% of the shin, leaving the rest bare.
void Leg(cairo_t* cr, const Joints& j, int i, const Build& b, double shade) {
    const Pt leg[3] = {j.hip, j.knee[i], j.ankle[i]};
    StrokeLimb(cr, leg, 3, b.legWidth - 1, Shade(palette::kZombie, shade));
    const Pt foot[2] = {j.ankle[i], j.toe[i]};
    StrokeLimb(cr, foot, 2, b.legWidth - 2, Shade(palette::kZombie, shade));
    // Trousers torn off below the knee.
    const Pt cloth[3] = {j.hip, j.knee[i], Along(j.knee[i], j.ankle[i], 0.3)};
    StrokeLimb(cr, cloth, 3, b.legWidth + 1.5, Shade(kTrousers, shade));
}

void Torso(cairo_t* cr, const Joints& j) {
    // Turning the spine direction a quarter gives the facing direction. Upright, with y growing
    // downwards, up is (0, -1) and fwd is (1, 0), so the figure faces right, and a lean carries
    // the whole outline along.
    const Pt up = UnitFrom(j.hip, j.shoulder), fwd{-up.y, up.x};
    cairo_new_path(cr);
    const Pt a = Plus(Plus(j.shoulder, fwd, -10), up, 1), b = Plus(Plus(j.shoulder, fwd, 9), up, 1);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    // Ragged hem: teeth of torn cloth along the bottom.
    const Pt hemFront = Plus(Plus(j.hip, fwd, 11), up, -6), hemBack = Plus(Plus(j.hip, fwd, -12), up, -6);
    cairo_line_to(cr, hemFront.x, hemFront.y);
    // The hem runs from front to back, and each step adds a tooth tip halfway and then a point
    // back on the hem line. Odd teeth hang 6 below the line and even ones 2. Step 5 ends exactly
    // on hemBack, so closing the path draws the back edge.
    for (int k = 1; k <= 5; ++k) {
        const Pt p = Along(hemFront, hemBack, k / 5.0);
        const Pt tooth = Plus(Along(hemFront, hemBack, (k - 0.5) / 5.0), up, (k % 2) ? -6 : -2);
        cairo_line_to(cr, tooth.x, tooth.y);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    FillGradientAndOutline(cr, std::min(a.y, b.y), hemBack.y, Shade(palette::kRags, 1.2),
                           Shade(palette::kRags, 0.8), 2.0);
    // A tear showing ribs.
    const Pt hole = Plus(Along(j.hip, j.shoulder, 0.55), fwd, 2);
    EllipsePath(cr, hole.x, hole.y, 5, 7);
    FillAndOutline(cr, palette::kZombieDark, 1.3);
    SetColour(cr, palette::kBone);
    cairo_set_line_width(cr, 1.2);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, hole.x - 3.5, hole.y + k * 3);
        cairo_line_to(cr, hole.x + 3.5, hole.y + k * 3 - 1);
    }
    cairo_stroke(cr);
}

void Head(cairo_t* cr, const Joints& j, const Build& b, bool mouthOpen, bool dead) {
    // The angle is in radians. At 0, up is (0, -1) and fwd is (1, 0); a positive angle tips the
    // face forwards and down, the same sense as cairo_rotate below, so skull and features turn
    // together.
    const Pt up{std::sin(j.headAngle), -std::cos(j.headAngle)}, fwd{-up.y, up.x};
    const Pt c = j.head;
    const double r = b.headRadius;
    // Lumpy skull with a jutting jaw.
    cairo_new_path(cr);
    // The skull is plotted in head coordinates. Cairo transforms points as they are added and
    // restoring keeps the path, so the outline is then stroked in the figure's own scale.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, j.headAngle);
    cairo_move_to(cr, -r, 2);
    cairo_curve_to(cr, -r - 1, -r, r * 0.4, -r - 4, r, -3);
    // Opening the mouth stretches the front of the jaw: its two corners go from 5 and 9 below
    // centre to 3 and 12.
    cairo_line_to(cr, r + 2, mouthOpen ? 3 : 5);
    cairo_line_to(cr, r - 1, mouthOpen ? 12 : 9);
    cairo_curve_to(cr, 2, r + 3, -r * 0.6, r, -r, 2);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillAndOutline(cr, palette::kZombie, 2.0);

    // Stitches across the scalp.
    SetColour(cr, palette::kInk, 0.85);
    cairo_set_line_width(cr, 1.2);
    // The seam is placed with up and fwd, outside the rotated coordinates, so it follows the head.
    // Four stitches cross it, at 0, 1/3, 2/3 and 1 of its length.
    const Pt s0 = Plus(Plus(c, up, r * 0.7), fwd, -r * 0.6), s1 = Plus(Plus(c, up, r * 0.55), fwd, r * 0.4);
    cairo_move_to(cr, s0.x, s0.y);
    cairo_line_to(cr, s1.x, s1.y);
    for (int k = 0; k <= 3; ++k) {
        const Pt p = Along(s0, s1, k / 3.0);
        cairo_move_to(cr, Plus(p, up, 2.2).x, Plus(p, up, 2.2).y);
        cairo_line_to(cr, Plus(p, up, -2.2).x, Plus(p, up, -2.2).y);
    }
    cairo_stroke(cr);

    // A sunken socket and one glowing eye.
    const Pt eye = Plus(Plus(c, fwd, r * 0.45), up, 1.5);
    EllipsePath(cr, eye.x, eye.y, 4, 3.6);
    FillAndOutline(cr, palette::kZombieDark, 1.2);
    // The living eye's highlight shifts slightly towards the facing side. The dead eye's cross
    // uses plain screen offsets, so it stays an upright X even when the head lies on its side.
    if (!dead) {
        SoftGlow(cr, eye.x, eye.y, 7, palette::kGold, 0.6);
        EllipsePath(cr, eye.x + fwd.x * 0.6, eye.y, 2.2, 2.2);
        SetColour(cr, {1.0, 0.95, 0.5});
        cairo_fill(cr);
    } else {
        SetColour(cr, palette::kInk);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, eye.x - 2.5, eye.y - 2.5);
        cairo_line_to(cr, eye.x + 2.5, eye.y + 2.5);
        cairo_move_to(cr, eye.x + 2.5, eye.y - 2.5);
        cairo_line_to(cr, eye.x - 2.5, eye.y + 2.5);
        cairo_stroke(cr);
    }
    // Mouth: a dark gash with a few teeth.
    const Pt mouth = Plus(Plus(c, fwd, r * 0.62), up, -r * 0.45);
    EllipsePath(cr, mouth.x, mouth.y, 4.5, mouthOpen ? 4 : 1.8);
    FillAndOutline(cr, {0.2, 0.05, 0.08}, 1.2);
    SetColour(cr, palette::kBone);
    for (int k = 0; k < 3; ++k) {
        // The three teeth start at -3.5, -0.9 and 1.7 from the middle and end at 3.3, inside the
        // mouth's half-width of 4.5.
        cairo_rectangle(cr, mouth.x - 3.5 + k * 2.6, mouth.y - (mouthOpen ? 3.5 : 1.6), 1.6, 2);
    }
    cairo_fill(cr);
}

// Later shapes cover earlier ones, so the order gives the depth: shadow and glow, the limbs of
// index 0 darkened to 0.72, the near leg, torso, head, and last the near arm across the chest.
void Zombie(cairo_t* cr, const Pose& pose, int width, int height, bool mouthOpen, bool dead) {
    const Build b = ZombieBuild();
    const Joints j = SolvePose(b, pose, width, height);
    SetColour(cr, palette::kInk, 0.35);
    // Poses with centreBounds set spread over the frame and get a wide shadow in its middle; the
    // others get a narrow one below the hip.
    EllipsePath(cr, pose.centreBounds ? width / 2.0 : j.hip.x, height / 2.0 + 44, pose.centreBounds ? 46 : 22,
                3.5);
    cairo_fill(cr);
    SoftGlow(cr, j.shoulder.x, j.shoulder.y, 40, palette::kZombie, 0.12);
    Arm(cr, j, 0, b, 0.72);
    Leg(cr, j, 0, b, 0.72);
    Leg(cr, j, 1, b, 1.0);
    Torso(cr, j);
    Head(cr, j, b, mouthOpen, dead);
    Arm(cr, j, 1, b, 1.0);
}

Pose Walk(int frame) {
    Pose p;
    p.lean = 14;
    p.head = 16;
    p.shiftX = -8;  // the reaching arms need the room ahead
    const LimbPose reach{18, 6}, drag{-16, -30}, planted{2, 0}, lifted{12, -24};
    // The arms get the wobble with opposite signs, so one rises as the other sinks: on odd frames
    // the front arm starts from 84 and the back arm from 64, on even frames both from 74.
    const double wobble = (frame % 2) ? 6 : -4;
    p.frontArm = {78 + wobble, 88 + wobble};
    p.backArm = {70 - wobble, 82 - wobble};
    // Frames 0 and 2 are the same stride with the legs swapped, and 1 and 3 the passing steps
    // between them, so the cycle loops. Any other frame number gets the pose of frame 3.
    switch (frame) {
        case 0:
            p.frontLeg = reach;
            p.backLeg = drag;
            break;
        case 1:
            p.frontLeg = planted;
            p.backLeg = lifted;
            break;
        case 2:
            p.frontLeg = drag;
            p.backLeg = reach;
            break;
        default:
            p.frontLeg = lifted;
            p.backLeg = planted;
            break;
    }
    return p;
}

// Three parallel slashes bulging to the right, each 6 further right and 2 lower than the last. The
// round line cap stays set on the context afterwards.
void Claws(cairo_t* cr, double x, double y) {
    SetColour(cr, palette::kMoon, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, x + k * 6, y - 16 + k * 2);
        cairo_curve_to(cr, x + 8 + k * 6, y - 6 + k * 2, x + 8 + k * 6, y + 6 + k * 2, x + k * 6,
                       y + 16 + k * 2);
    }
    cairo_stroke(cr);
}

// Picks a pose by run and index and hands it to Zombie. The last branch of each choice takes
// whatever is left, so an unexpected index repeats the final pose of its run.
void DrawFrame(cairo_t* cr, int run, int index, int width, int height) {
    if (run == kWalk) {
        Zombie(cr, Walk(index), width, height, index % 2 == 1, false);
    } else if (run == kAttack) {
        Pose p;
        if (index == 0) {
            p.lean = -10;
            p.head = -6;
            p.frontArm = {165, 150};
            p.backArm = {150, 135};
            p.frontLeg = {20, 10};
            p.backLeg = {-20, -12};
            p.shiftX = -8;
        } else {
            p.lean = 36;
            p.head = 8;
            p.frontArm = {72, 118};
            p.backArm = {52, 96};
            p.frontLeg = {40, 10};
            p.backLeg = {-30, -22};
            p.shiftX = -6;
        }
        Zombie(cr, p, width, height, true, false);
        // Only the striking frame has slashes, drawn after the body to lie over it. In a 140 by
        // 132 frame they start around (110, 74).
        if (index == 1) Claws(cr, width - 30, height / 2.0 + 8);
    } else {
        Pose p;
        if (index == 0) {
            p.lean = -26;
            p.head = -22;
            p.frontArm = {40, 70};
            p.backArm = {-40, 10};
            p.frontLeg = {20, 4};
            p.backLeg = {-12, -6};
        } else if (index == 1) {
            // Slumping to its knees, arms dangling.
            p.lean = 34;
            p.head = 30;
            p.backLeg = {6, -92};
            p.frontLeg = {58, -4};
            p.frontArm = {12, 2};
            p.backArm = {22, 8};
            p.centreBounds = true;
        } else {
            // Face down in a pool of slime.
            SetColour(cr, palette::kZombieDark, 0.85);
            EllipsePath(cr, width / 2.0, height / 2.0 + 43, 54, 6);
            cairo_fill(cr);
            p.tilt = 90;
            p.backLeg = {0, 4};
            p.frontLeg = {8, 14};
            p.backArm = {150, 160};
            p.frontArm = {175, 178};
            p.head = -10;
            p.centreBounds = true;
        }
        Zombie(cr, p, width, height, index == 0, index == 2);
    }
}

}  // namespace

void BuildZombiePack(AssetSet& out) {
    // The leading 4, 2 and 3 agree with the number of poses DrawFrame has for walking, attacking
    // and dying; a new frame needs a pose there as well.
    BuildMonsterPack(out, "Zombie.dat", {{4, 92, 126}, {2, 140, 132}, {3, 122, 130}}, DrawFrame);
}

}  // namespace gw::assetgen
