// "data/Witch.dat": a violet witch riding her broom; she casts with a glowing
// hand and falls off her broom when she dies.
#include <cmath>

#include "actors/actor_files.h"
#include "actors/figure.h"
#include "actors/monster_pack.h"

namespace gw::assetgen {
namespace {

// Row numbers of the run table in BuildWitchPack; DrawFrame gets them as an int.
enum Run { kRide, kAttack, kDie };

constexpr Rgb kStraw{0.80, 0.64, 0.32};
constexpr Rgb kHair{0.30, 0.30, 0.36};
constexpr Rgb kMagic{0.72, 1.0, 0.55};  // sickly green witch-fire

Build WitchBuild() {
    Build b;
    b.thigh = 19;
    b.shin = 19;
    b.foot = 10;
    b.torso = 28;
    b.neck = 3;
    b.headRadius = 10.5;
    b.upperArm = 17;
    b.forearm = 16;
    b.legWidth = 7;
    b.armWidth = 6.5;
    return b;
}

struct Broom {
    Pt back, front;  // ends of the stick
};

// Laid out along dir and, across it, along side, so the broom can lie at any angle. For one
// pointing right, dir is (1, 0) and side is (0, 1), which is down. The two ends must differ to
// give a direction.
void DrawBroom(cairo_t* cr, const Broom& broom, bool broken) {
    const Pt dir = UnitFrom(broom.back, broom.front), side{-dir.y, dir.x};
    // Bristles fanned out behind the binding.
    cairo_new_path(cr);
    const Pt bind = Plus(broom.back, dir, 6);
    cairo_move_to(cr, Plus(bind, side, -4).x, Plus(bind, side, -4).y);
    const Pt tail = Plus(broom.back, dir, -26);
    cairo_curve_to(cr, Plus(Plus(bind, dir, -10), side, -11).x, Plus(Plus(bind, dir, -10), side, -11).y,
                   Plus(tail, side, -13).x, Plus(tail, side, -13).y, Plus(tail, side, -9).x,
                   Plus(tail, side, -9).y);
    for (int k = 0; k <= 6; ++k) {
        // Seven tips, 3.5 apart from -9 to 12 across, alternately pushed out by 2 and pulled in by
        // 3 to make a ragged end.
        const Pt tip = Plus(Plus(tail, side, -9 + k * 3.5), dir, (k % 2) ? 3 : -2);
        cairo_line_to(cr, tip.x, tip.y);
    }
    cairo_curve_to(cr, Plus(tail, side, 14).x, Plus(tail, side, 14).y, Plus(Plus(bind, dir, -10), side, 11).x,
                   Plus(Plus(bind, dir, -10), side, 11).y, Plus(bind, side, 4).x, Plus(bind, side, 4).y);
    cairo_close_path(cr);
    FillAndOutline(cr, kStraw, 1.8);
    SetColour(cr, Shade(kStraw, 0.6));
    cairo_set_line_width(cr, 1);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, Plus(bind, side, k * 2).x, Plus(bind, side, k * 2).y);
        cairo_line_to(cr, Plus(Plus(tail, side, k * 4), dir, 4).x, Plus(Plus(tail, side, k * 4), dir, 4).y);
    }
    cairo_stroke(cr);
    const Pt band[2] = {Plus(bind, side, -5), Plus(bind, side, 5)};
    StrokeLimb(cr, band, 2, 3, palette::kWitchDark, 1.0);
    // The stick, snapped in two when she lies dead.
    if (broken) {
        const Pt mid = Along(broom.back, broom.front, 0.55);
        const Pt a[2] = {bind, mid};
        StrokeLimb(cr, a, 2, 4, palette::kWood, 1.6);
        // The front piece starts 10 beyond the break and strays 12 to the side at its tip, so it
        // reads as a separate, crooked piece.
        const Pt b[2] = {Plus(Plus(mid, dir, 10), side, -2), Plus(Plus(broom.front, dir, 4), side, -12)};
        StrokeLimb(cr, b, 2, 4, palette::kWood, 1.6);
    } else {
        const Pt stick[2] = {bind, broom.front};
        StrokeLimb(cr, stick, 2, 4, palette::kWood, 1.6);
    }
}

// Drawn around c with sizes in multiples of r, so it serves both on the head and lying loose. For
// r 10.5 the bent tip is about 17 behind and 35 above c. The brim comes last and covers the lower
// edge of cone and band.
void Hat(cairo_t* cr, Pt c, double angle, double r) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.95, -r * 0.55);
    cairo_curve_to(cr, -r * 0.6, -r * 1.6, -r * 0.6, -r * 2.5, -r * 1.6, -r * 3.3);  // bent tip, trailing
    cairo_curve_to(cr, -r * 0.2, -r * 2.9, r * 0.5, -r * 1.8, r * 0.9, -r * 0.55);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, -r * 3.3, -r * 0.5, Shade(palette::kWitch, 0.7), palette::kWitchDark, 1.8);
    RoundedRect(cr, -r * 0.85, -r * 0.95, r * 1.7, r * 0.4, 1.2);
    FillAndOutline(cr, palette::kGold, 1.2);
    EllipsePath(cr, 0, -r * 0.5, r * 1.8, r * 0.36);
    FillAndOutline(cr, palette::kWitchDark, 1.8);
    cairo_restore(cr);
}

// Hair is placed with up and fwd in picture coordinates, the face inside a rotated frame; both use
// headAngle, so they turn together. An angle of 0 gives up (0, -1) and fwd (1, 0).
void Head(cairo_t* cr, const Joints& j, const Build& b, double swing, bool hat, bool grin) {
    const double r = b.headRadius;
    const Pt up{std::sin(j.headAngle), -std::cos(j.headAngle)}, fwd{-up.y, up.x};
    const Pt c = j.head;
    // Wild hair streaming behind.
    cairo_new_path(cr);
    const Pt root = Plus(c, fwd, -2);
    cairo_move_to(cr, Plus(root, up, r).x, Plus(root, up, r).y);
    // Four pairs of points, far tip then near notch, zigzag down the back of the head. Tips run
    // from 22 to 34 behind the root, plus 5 times swing.
    for (int k = 0; k < 4; ++k) {
        const Pt tip = Plus(Plus(root, fwd, -22 - 4 * k - 5 * swing), up, 6 - k * 7);
        const Pt back = Plus(Plus(root, fwd, -10 - 2 * k), up, 2 - k * 6);
        cairo_line_to(cr, tip.x, tip.y);
        cairo_line_to(cr, back.x, back.y);
    }
    cairo_line_to(cr, Plus(root, up, -r).x, Plus(root, up, -r).y);
    cairo_close_path(cr);
    FillAndOutline(cr, kHair, 1.6);
    // Face with a long hooked nose and a pointed chin.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, j.headAngle);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.9, -r * 0.2);
    cairo_curve_to(cr, -r, -r * 1.1, r * 0.6, -r * 1.2, r * 0.9, -r * 0.3);
    cairo_curve_to(cr, r * 1.5, -r * 0.1, r * 1.9, r * 0.3, r * 1.3, r * 0.4);  // nose
    cairo_line_to(cr, r * 0.95, r * 0.35);
    cairo_curve_to(cr, r * 1.1, r * 0.7, r * 1.2, r * 1.1, r * 0.9, r * 1.25);  // chin
    cairo_curve_to(cr, r * 0.2, r * 1.1, -r * 0.6, r * 0.8, -r * 0.9, -r * 0.2);
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kWitchSkin, 1.8);
    EllipsePath(cr, r * 0.45, -r * 0.25, r * 0.2, r * 0.2);
    SetColour(cr, palette::kInk);
    cairo_fill(cr);
    EllipsePath(cr, r * 0.5, -r * 0.25, r * 0.09, r * 0.09);
    SetColour(cr, palette::kGold);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, palette::kInk);
    cairo_move_to(cr, r * 0.35, r * 0.72);
    if (grin)
        cairo_curve_to(cr, r * 0.6, r * 0.95, r * 0.85, r * 0.9, r * 0.95, r * 0.65);
    else
        cairo_line_to(cr, r * 0.9, r * 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Comes after the restore because Hat sets up its own translation and rotation and would
    // otherwise be turned twice. It sits 0.3 r above the head's centre and leans 0.1 radians
    // further back.
    if (hat) Hat(cr, Plus(c, up, r * 0.3), j.headAngle - 0.1, r);
}

void Cape(cairo_t* cr, const Joints& j, double swing) {
    const Pt up = UnitFrom(j.hip, j.shoulder), fwd{-up.y, up.x};
    cairo_new_path(cr);
    const Pt top = Plus(j.shoulder, fwd, 4);
    cairo_move_to(cr, top.x, top.y);
    // Trailing corner of the cape. At swing 0.5 it lies 48 behind the hip and 3 below it; a larger
    // swing moves it further out and up.
    const Pt far = Plus(Plus(j.hip, fwd, -44 - 8 * swing), up, -8 + 10 * swing);
    cairo_curve_to(cr, Plus(top, fwd, -20).x, Plus(top, fwd, -20).y, Plus(far, up, 20).x, Plus(far, up, 20).y,
                   far.x, far.y);
    for (int k = 1; k <= 4; ++k) {
        // Goes back from the trailing corner to the hip in quarters; odd points drop by 7 to
        // scallop the hem, and k = 4 ends exactly on the hip.
        const Pt p = Plus(Along(far, j.hip, k / 4.0), up, (k % 2) ? -7 : 0);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    FillGradientAndOutline(cr, top.y, far.y, palette::kWitchDark, Shade(palette::kWitchDark, 0.6), 1.8);
}

// Cut to the near leg: the front edge runs to knee[1] and the hem goes back from there, so raising
// that knee lifts the skirt. Witch draws it between the two legs.
void Dress(cairo_t* cr, const Joints& j) {
    const Pt up = UnitFrom(j.hip, j.shoulder), fwd{-up.y, up.x};
    cairo_new_path(cr);
    const Pt sb = Plus(j.shoulder, fwd, -7), sf = Plus(j.shoulder, fwd, 7);
    const Pt knee = Plus(j.knee[1], up, -3);
    cairo_move_to(cr, sb.x, sb.y);
    cairo_line_to(cr, sf.x, sf.y);
    cairo_line_to(cr, Plus(j.hip, fwd, 8).x, Plus(j.hip, fwd, 8).y);
    cairo_line_to(cr, knee.x + 4, knee.y - 3);
    // The skirt hangs in points below the knee.
    for (int k = 0; k <= 5; ++k) {
        const Pt p = Plus(Along(knee, Plus(j.hip, fwd, -12), k / 5.0), up, (k % 2) ? -14 : -6);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_line_to(cr, Plus(j.hip, fwd, -10).x, Plus(j.hip, fwd, -10).y);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, j.shoulder.y, j.knee[1].y + 14, Shade(palette::kWitch, 1.1),
                           Shade(palette::kWitch, 0.75), 2.0);
    // Gold sash.
    const Pt sash[2] = {Plus(Plus(j.hip, up, 4), fwd, -9), Plus(Plus(j.hip, up, 4), fwd, 8)};
    StrokeLimb(cr, sash, 2, 2.5, palette::kGold, 1.0);
}

// i selects the leg, 0 far and 1 near; a shade below 1 darkens the far one. The boot is drawn
// after the stocking so that it covers the ankle.
void Leg(cairo_t* cr, const Joints& j, int i, const Build& b, double shade) {
    const Pt leg[3] = {j.hip, j.knee[i], j.ankle[i]};
    StrokeLimb(cr, leg, 3, b.legWidth, Shade({0.18, 0.12, 0.22}, shade));
    // Pointed, curled boot.
    const Pt dir = UnitFrom(j.ankle[i], j.toe[i]);
    // {dir.y, -dir.x} is dir turned upwards: with the toe pointing right it is (0, -1), so the tip
    // curls 3 forward and 4 up.
    const Pt curl = Plus(Plus(j.toe[i], dir, 3), {dir.y, -dir.x}, 4);
    const Pt boot[3] = {j.ankle[i], j.toe[i], curl};
    StrokeLimb(cr, boot, 3, 5, Shade(palette::kIron, shade * 1.4), 1.6);
}

void Arm(cairo_t* cr, const Joints& j, int i, const Build& b, double shade, bool glowing) {
    const Pt arm[3] = {j.shoulder, j.elbow[i], j.hand[i]};
    StrokeLimb(cr, arm, 3, b.armWidth, Shade(palette::kWitch, shade));
    // Painted before the hand, so the hand stays solid in front of its glow.
    if (glowing) SoftGlow(cr, j.hand[i].x, j.hand[i].y, 16, kMagic, 0.8);
    EllipsePath(cr, j.hand[i].x, j.hand[i].y, 3.6, 3.6);
    FillAndOutline(cr, palette::kWitchSkin, 1.5);
}

struct Look {
    double swing = 0.5;
    bool hat = true;
    bool grin = true;
    bool glowingHand = false;
    bool onBroom = true;
    bool brokenBroom = false;
};

// Layers from back to front: aura, cape, far arm and leg, broom, dress, near leg, head, near arm.
// With the broom between the legs she appears to sit on it. The joints are returned so that
// DrawFrame can fix spell effects to the casting hand.
Joints Witch(cairo_t* cr, const Pose& pose, const Look& look, int width, int height,
             Broom* broomOut = nullptr) {
    const Build b = WitchBuild();
    const Joints j = SolvePose(b, pose, width, height);
    const Pt up = UnitFrom(j.hip, j.shoulder), fwd{-up.y, up.x};
    // The stick runs at right angles to the torso, 4 below the hip, from 38 behind to 58 ahead.
    // Leaning her forward therefore dips the broom's tip as well.
    Broom broom{Plus(Plus(j.hip, fwd, -38), up, -4), Plus(Plus(j.hip, fwd, 58), up, -4)};
    if (broomOut) broom = *broomOut;
    SoftGlow(cr, j.hip.x, j.hip.y - 20, 60, palette::kWitch, 0.18);
    Cape(cr, j, look.swing);
    Arm(cr, j, 0, b, 0.7, false);
    Leg(cr, j, 0, b, 0.7);
    if (look.onBroom || broomOut) DrawBroom(cr, broom, look.brokenBroom);
    Dress(cr, j);
    Leg(cr, j, 1, b, 1.0);
    Head(cr, j, b, look.swing, look.hat, look.grin);
    Arm(cr, j, 1, b, 1.0, look.glowingHand);
    return j;
}

// Riding pose: seated side-saddle, hands on the stick.
Pose Riding() {
    // The attack frames and the first two dying frames copy this pose and override some fields, so
    // a change here shows up in those too.
    Pose p;
    p.grounded = false;
    p.hipY = 12;
    p.lean = 8;
    p.head = 6;
    p.backLeg = {72, 8};
    p.frontLeg = {80, 18};
    p.backArm = {40, 70};
    p.frontArm = {52, 80};
    p.swing = 0.6;
    return p;
}

void Bolt(cairo_t* cr, Pt from, Pt to, std::uint32_t seed) {
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, from.x, from.y);
        // A fresh Scatter with the same seed in each pass repeats the same kinks, so the three
        // strokes lie on one another. Shared between passes, it would give three different bolts.
        Scatter path(seed);
        for (int k = 1; k < 7; ++k) {
            const Pt p = Along(from, to, k / 7.0);
            cairo_line_to(cr, p.x + path.Range(-3, 3), p.y + path.Range(-9, 9));
        }
        cairo_line_to(cr, to.x, to.y);
        const double widths[] = {9, 5, 2};
        const Rgb colours[] = {palette::kWitch, kMagic, {0.95, 1.0, 0.9}};
        SetColour(cr, colours[pass], pass == 0 ? 0.5 : 1.0);
        cairo_set_line_width(cr, widths[pass]);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    SoftGlow(cr, to.x, to.y, 18, kMagic, 0.8);
}

void Sparkles(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
    Scatter rnd(seed);
    for (int k = 0; k < 14; ++k) {
        const double sx = x + rnd.Range(0, w), sy = y + rnd.Range(0, h), r = rnd.Range(1.5, 3.5);
        SoftGlow(cr, sx, sy, r * 3, kMagic, 0.6);
        SetColour(cr, {0.95, 1.0, 0.9});
        // Two thin diamonds, one lying and one standing, go into one path and make a four-pointed
        // star.
        cairo_move_to(cr, sx - r, sy);
        cairo_line_to(cr, sx, sy - r * 0.3);
        cairo_line_to(cr, sx + r, sy);
        cairo_line_to(cr, sx, sy + r * 0.3);
        cairo_close_path(cr);
        cairo_move_to(cr, sx, sy - r);
        cairo_line_to(cr, sx + r * 0.3, sy);
        cairo_line_to(cr, sx, sy + r);
        cairo_line_to(cr, sx - r * 0.3, sy);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// One call paints one frame. Riding needs just the default Look; attack returns before the dying
// code, which starts from its own Look without the grin.
void DrawFrame(cairo_t* cr, int run, int index, int width, int height) {
    if (run == kRide) {
        Witch(cr, Riding(), {}, width, height);
        return;
    }
    if (run == kAttack) {
        Pose p = Riding();
        Look look;
        look.glowingHand = true;
        if (index == 0) {
            // Summoning: the casting hand high, witch-fire gathering above.
            p.frontArm = {175, 160};
            p.lean = -4;
            p.swing = 0.8;
            const Joints j = Witch(cr, p, look, width, height);
            // The orb hangs 14 above the hand wherever the pose puts it: glow first, then the
            // bright ball over it.
            SoftGlow(cr, j.hand[1].x, j.hand[1].y - 14, 34, kMagic, 0.9);
            EllipsePath(cr, j.hand[1].x, j.hand[1].y - 14, 9, 9);
            FillAndOutline(cr, {0.9, 1.0, 0.8}, 1.5);
            Sparkles(cr, width * 0.2, 4, width * 0.6, 70, 3);
            Sparkles(cr, width * 0.1, height - 70, width * 0.5, 60, 4);
        } else {
            // Hurling it ahead.
            p.frontArm = {95, 92};
            p.lean = 18;
            p.head = -4;
            p.swing = 1;
            const Joints j = Witch(cr, p, look, width, height);
            // The bolt starts at the solved hand but ends near the right edge: in a picture of 150
            // by 254 that is (144, 137).
            Bolt(cr, j.hand[1], {width - 6.0, height / 2.0 + 10}, 9);
            Sparkles(cr, width * 0.45, height / 2.0 - 50, width * 0.5, 100, 5);
            Sparkles(cr, 12, height - 80, width * 0.4, 66, 6);
        }
        return;
    }
    Look look;
    look.grin = false;
    Pose p;
    if (index == 0) {
        p = Riding();
        p.lean = -24;
        p.head = -20;
        p.frontArm = {140, 170};
        p.backArm = {-60, -20};
        look.hat = false;
        Witch(cr, p, look, width, height);
        // look.hat is off for this frame, so the hat is drawn here by itself, flying away at the
        // upper left.
        Hat(cr, {width * 0.25, 22}, -0.8, 9);
        Sparkles(cr, width * 0.3, 10, width * 0.4, 50, 7);
    } else if (index == 1) {
        // Tumbling off the broom.
        p = Riding();
        p.tilt = -120;
        p.hipY = -4;
        p.frontLeg = {40, 60};
        p.backLeg = {20, 10};
        p.frontArm = {120, 160};
        p.backArm = {-90, -120};
        look.hat = false;
        look.onBroom = false;
        const double a = 0.5;
        // 90 long and pointing 0.5 radians, about 29 degrees, upwards; the minus is needed because
        // y points down. It is drawn before Witch so that she falls in front of it, and onBroom is
        // off to avoid a second broom.
        Broom broom{{width * 0.55, height * 0.82},
                    {width * 0.55 + 90 * std::cos(a), height * 0.82 - 90 * std::sin(a)}};
        DrawBroom(cr, broom, false);
        Witch(cr, p, look, width, height);
    } else {
        // Crumpled on the ground, the broom snapped, hat beside her; the
        // ground hides whatever would reach below it.
        const double ground = height / 2.0 + 45;
        cairo_rectangle(cr, 0, 0, width, ground + 1.5);
        cairo_clip(cr);
        SetColour(cr, palette::kInk, 0.35);
        EllipsePath(cr, width / 2.0, ground - 1, 58, 4.5);
        cairo_fill(cr);
        Broom broom{{width * 0.2, ground - 6}, {width * 0.95, ground - 8}};
        DrawBroom(cr, broom, true);
        // This frame does not start from Riding, so fields not set here keep the defaults of Pose.
        p.tilt = -90;
        p.lean = 0;
        p.head = 10;
        p.backLeg = {20, 40};
        p.frontLeg = {10, 20};
        p.frontArm = {100, 140};
        p.backArm = {-150, -160};
        p.centreBounds = true;
        p.swing = -0.5;
        look.hat = false;
        look.onBroom = false;
        Witch(cr, p, look, width, height);
        Hat(cr, {width * 0.14, ground - 12}, -0.3, 9);
    }
}

}  // namespace

void BuildWitchPack(AssetSet& out) {
    // One riding frame, two of attack, three of dying, with a picture size per row. The dying
    // count matches the branches in DrawFrame, where index 2 falls to the last one.
    BuildMonsterPack(out, "Witch.dat", {{1, 140, 170}, {2, 150, 254}, {3, 142, 140}}, DrawFrame);
}

}  // namespace gw::assetgen
