/*
 * Paints one hero frame with cairo from joints that are already solved, while the pose and the
 * extras choose the details. DrawHero is the way in and works from back to front: shadow, glow,
 * far limbs, coat, head, near arm. Later shapes cover earlier ones, so the order of its calls is
 * the layering. Index 0 of the joint arrays is the far side, 1 the near side. The helpers share
 * only the cairo context and draw facing right; DrawBody sets the facing on the context
 * beforehand.
 */
#include "actors/hero_body.h"

#include <cmath>

namespace gw::assetgen {
namespace {

// Ten corners alternate between r and 0.45 r, starting straight up because y grows downward. With
// r = 4.2 the points reach 4.2 px and the notches 1.89 px.
void Star(cairo_t* cr, Pt c, double r, Rgb colour) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI / 5 - M_PI / 2, rr = (i % 2) ? r * 0.45 : r;
        cairo_line_to(cr, c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    FillAndOutline(cr, colour, 1.2);
}

void DrawArm(cairo_t* cr, const Joints& j, int i, const Build& b, Rgb sleeve) {
    const Pt arm[3] = {j.shoulder, j.elbow[i], j.hand[i]};
    StrokeLimb(cr, arm, 3, b.armWidth, sleeve);
    // Cuff, then the hand.
    const Pt cuff[2] = {Along(j.elbow[i], j.hand[i], 0.72), Along(j.elbow[i], j.hand[i], 0.8)};
    StrokeLimb(cr, cuff, 2, b.armWidth + 1, Shade(sleeve, 0.7), 1.0);
    EllipsePath(cr, j.hand[i].x, j.hand[i].y, 4.2, 4.2);
    FillAndOutline(cr, palette::kSkin, 1.8);
}

void DrawLeg(cairo_t* cr, const Joints& j, int i, const Build& b, Rgb trousers) {
    const Pt leg[3] = {j.hip, j.knee[i], j.ankle[i]};
    StrokeLimb(cr, leg, 3, b.legWidth, trousers);
    // The boot starts 60% of the way down the shin at the same width as the trousers, so it has to
    // be painted after them to hide the lower leg.
    const Pt boot[3] = {Along(j.knee[i], j.ankle[i], 0.6), j.ankle[i], j.toe[i]};
    StrokeLimb(cr, boot, 3, b.legWidth, palette::kBoots);
    // Warm highlight on the boot's toe cap.
    SetColour(cr, Shade(palette::kBoots, 2.2), 0.8);
    EllipsePath(cr, Along(j.ankle[i], j.toe[i], 0.75).x, Along(j.ankle[i], j.toe[i], 0.75).y - 1.5, 2.2, 1.3);
    cairo_fill(cr);
}

void DrawCoat(cairo_t* cr, const Joints& j, const Pose& pose) {
    const Pt up = UnitFrom(j.hip, j.shoulder), fwd = Forward(up);
    // Skirt corners follow the knees, so the coat opens as the legs stride.
    auto forwardness = [&](Pt p) { return (p.x - j.hip.x) * fwd.x + (p.y - j.hip.y) * fwd.y; };
    // Picks the leading knee by its distance ahead of the hip, not by leg index, because either
    // leg can lead. A tie goes to the near leg. With a fixed index the hem corners would swap
    // sides in half of the walk.
    const int front = forwardness(j.knee[1]) >= forwardness(j.knee[0]) ? 1 : 0;
    const Pt frontHem = Plus(Along(j.hip, j.knee[front], 0.95), fwd, 4);
    // Positive swing trails the back corner and negative swing pulls it in: it sits 12 px behind
    // its knee point at swing 1 and level with it at swing -1.
    const Pt backHem = Plus(Plus(Along(j.hip, j.knee[1 - front], 0.95), fwd, -6), fwd, -6 * pose.swing);
    const Pt shoulderFront = Plus(Plus(j.shoulder, fwd, 8), up, 1);
    const Pt shoulderBack = Plus(Plus(j.shoulder, fwd, -9), up, 1);
    const Pt hipFront = Plus(j.hip, fwd, 9.5), hipBack = Plus(j.hip, fwd, -10.5);

    cairo_new_path(cr);
    cairo_move_to(cr, shoulderBack.x, shoulderBack.y);
    cairo_curve_to(cr, shoulderBack.x, shoulderBack.y - 3, shoulderFront.x - 3, shoulderFront.y - 4,
                   shoulderFront.x, shoulderFront.y);
    cairo_line_to(cr, hipFront.x, hipFront.y);
    cairo_line_to(cr, frontHem.x, frontHem.y);
    const Pt mid = Along(frontHem, backHem, 0.5);
    cairo_curve_to(cr, mid.x + up.x * 3, mid.y + up.y * 3, mid.x - up.x * 2, mid.y - up.y * 2, backHem.x,
                   backHem.y);
    cairo_line_to(cr, hipBack.x, hipBack.y);
    cairo_close_path(cr);
    // Takes the gradient's ends from picture rows, since a leaning or toppled body can put either
    // shoulder corner or either hem corner higher.
    const double top = std::min(shoulderBack.y, shoulderFront.y), bottom = std::max(frontHem.y, backHem.y);
    FillGradientAndOutline(cr, top, bottom, Shade(palette::kCoat, 1.15), palette::kCoatDark, 2.0);

    // Lapel edge and the split of the skirt.
    SetColour(cr, palette::kInk, 0.7);
    cairo_set_line_width(cr, 1.3);
    const Pt lapelTop = Plus(j.shoulder, fwd, 5);
    cairo_move_to(cr, lapelTop.x, lapelTop.y);
    cairo_line_to(cr, Plus(j.hip, fwd, 7).x, Plus(j.hip, fwd, 7).y);
    cairo_move_to(cr, j.hip.x, j.hip.y);
    cairo_line_to(cr, mid.x, mid.y);
    cairo_stroke(cr);

    // Belt with a brass buckle catching the light.
    const Pt beltA = Plus(Plus(j.hip, up, 4), fwd, -10.5), beltB = Plus(Plus(j.hip, up, 4), fwd, 9.5);
    // The belt ends use the same -10.5 and 9.5 offsets as the coat's hip corners, so change them
    // together.
    const Pt belt[2] = {beltA, beltB};
    StrokeLimb(cr, belt, 2, 3.2, palette::kHat, 1.0);
    const Pt buckle = Plus(Plus(j.hip, up, 4), fwd, 7);
    RoundedRect(cr, buckle.x - 2.6, buckle.y - 2.6, 5.2, 5.2, 1);
    FillAndOutline(cr, palette::kGold, 1.0);
}

void DrawHead(cairo_t* cr, const Joints& j, const Pose& pose, const HeroExtras& extras, const Build& b) {
    // An angle of 0 gives up = (0, -1), the top of the picture; positive angles lean the head to
    // the right. Features placed along up and fwd therefore turn with the head.
    const Pt up = {std::sin(j.headAngle), -std::cos(j.headAngle)}, fwd = Forward(up);
    const Pt c = j.head;
    const double r = b.headRadius;

    // Scarf tail flying behind.
    const Pt knot = Plus(j.neck, up, -1);
    // The tail's height follows swing against the head's up direction. At swing -1, the falling
    // pose, its end is 5 px above the knot; at swing 1 it is 7 px below.
    const Pt tail[3] = {knot, Plus(Plus(knot, fwd, -9), up, -2 - 3 * pose.swing),
                        Plus(Plus(knot, fwd, -16 - 2 * std::fabs(pose.swing)), up, -6 * pose.swing - 1)};
    StrokeLimb(cr, tail, 3, 4.5, palette::kFlame, 1.6);

    // Hair at the nape, then the face.
    EllipsePath(cr, Plus(c, fwd, -5).x, Plus(c, fwd, -5).y + 1, r * 0.75, r * 0.8);
    FillAndOutline(cr, palette::kHat, 1.8);
    EllipsePath(cr, c.x, c.y, r, r);
    FillAndOutline(cr, palette::kSkin, 2.0);
    // Nose and a stubbled jaw.
    const Pt nose = Plus(Plus(c, fwd, r * 0.95), up, -1);
    EllipsePath(cr, nose.x, nose.y, 3.2, 2.6);
    FillAndOutline(cr, Shade(palette::kSkin, 0.92), 1.4);
    SetColour(cr, palette::kHat, 0.35);
    EllipsePath(cr, Plus(Plus(c, fwd, 2), up, -6).x, Plus(Plus(c, fwd, 2), up, -6).y, 6, 3.4);
    cairo_fill(cr);
    // Eye and brow.
    const Pt eye = Plus(Plus(c, fwd, r * 0.45), up, 1.5);
    SetColour(cr, palette::kInk);
    if (extras.eyesShut) {
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, eye.x - 2.4, eye.y);
        cairo_line_to(cr, eye.x + 2.4, eye.y);
        cairo_stroke(cr);
    } else {
        EllipsePath(cr, eye.x, eye.y, 1.6, 2.1);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.6);
    const Pt browA = Plus(Plus(c, fwd, r * 0.15), up, 4.2), browB = Plus(Plus(c, fwd, r * 0.75), up, 3.4);
    cairo_move_to(cr, browA.x, browA.y);
    cairo_line_to(cr, browB.x, browB.y);
    cairo_stroke(cr);

    // The hat: crown then brim, tilted with the head; or fallen beside him.
    cairo_save(cr);
    // Worn, the hat sits 5.5 px above the head's centre for a radius of 10. Only this offset
    // scales with the radius; the crown and brim below have fixed sizes.
    Pt hatCentre = Plus(c, up, r * 0.55);
    double hatAngle = j.headAngle;
    if (extras.hat == HatPlace::kFlying) {
        hatCentre = Plus(Plus(c, up, r * 2.6), fwd, -6);
        hatAngle = j.headAngle - 0.7;
    } else if (extras.hat == HatPlace::kOverFace) {
        // Lying on his back with the hat over his face.
        hatCentre = Plus(c, fwd, r * 0.8);
        // Angle 0 keeps the brim level in the picture however far the head is tipped.
        hatAngle = 0;
    }
    // From here the hat is drawn in its own coordinates, with the brim on y = 0 and the crown
    // above it. cairo_rotate turns the same way as headAngle, so a worn hat stays square to the
    // head.
    cairo_translate(cr, hatCentre.x, hatCentre.y);
    cairo_rotate(cr, hatAngle);
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 0);
    cairo_curve_to(cr, -8, -8, -6, -13, 0, -13);
    cairo_curve_to(cr, 6, -13, 8, -8, 9, 0);
    cairo_close_path(cr);
    FillAndOutline(cr, palette::kHat, 2.0);
    RoundedRect(cr, -8.5, -4.5, 17.5, 3.5, 1);  // band
    FillAndOutline(cr, palette::kBlood, 1.2);
    EllipsePath(cr, 0.5, 0, 16, 3.6);
    FillAndOutline(cr, Shade(palette::kHat, 1.2), 2.0);
    cairo_restore(cr);
}

void DrawWhip(cairo_t* cr, const Joints& j, const HeroExtras& extras, int width) {
    if (extras.whip == WhipHold::kNone) {
        // Coiled at the belt on the near hip.
        for (int k = 0; k < 3; ++k) {
            // Each loop is smaller and shifted right and down, with radii 6 x 4.5, 5 x 4 and 4 x
            // 3.5, so the coil's strands stay distinct.
            EllipsePath(cr, j.hip.x + 1 + k * 1.5, j.hip.y + 4 + k, 6 - k, 4.5 - k * 0.5);
            SetColour(cr, palette::kInk);
            cairo_set_line_width(cr, 3.6);
            // Keeps the path so that the thinner cord stroke runs along the same line, leaving 0.9
            // px of ink on each side.
            cairo_stroke_preserve(cr);
            SetColour(cr, palette::kCord);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
        return;
    }
    const Pt grip = UnitFrom(j.elbow[1], j.hand[1]);
    // The handle lies along the forearm, from 3 px behind the hand to 9 px beyond it, and the lash
    // starts at its far end.
    const Pt butt = Plus(j.hand[1], grip, -3), end = Plus(j.hand[1], grip, 9);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, end.x, end.y);
    if (extras.whip == WhipHold::kRaisedBehind) {
        // The lash curls back over the shoulder, ready to snap.
        cairo_curve_to(cr, end.x - 14, end.y - 4, j.head.x - 30, j.head.y - 2, j.hip.x - 34,
                       j.shoulder.y + 4);
        cairo_curve_to(cr, j.hip.x - 40, j.hip.y - 2, j.hip.x - 30, j.hip.y + 10, j.hip.x - 22, j.hip.y + 8);
    } else {
        // Ends exactly on the picture's edge so that the cord picture can carry the lash on. For
        // the 114 px high strike frame whipEndY is 57 + (28 - 35) = 50.
        cairo_curve_to(cr, end.x + 8, end.y + 2, width - 10, extras.whipEndY + 3, width, extras.whipEndY);
    }
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 4.6);
    cairo_stroke_preserve(cr);
    SetColour(cr, palette::kCord);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    const Pt handle[2] = {butt, end};
    // Painted after the lash to cover its round starting cap.
    StrokeLimb(cr, handle, 2, 4.5, palette::kWood, 1.5);
}

}  // namespace

// Lengths and widths in pixels. The joints passed to DrawHero must be solved with this same build,
// because DrawHero calls it again for limb widths and head radius.
Build HeroBuild() {
    Build b;
    b.thigh = 21;
    b.shin = 21;
    b.foot = 10;
    b.torso = 29;
    b.neck = 3;
    b.headRadius = 10;
    b.upperArm = 16;
    b.forearm = 15;
    b.legWidth = 9.5;
    b.armWidth = 8.5;
    return b;
}

void DrawHero(cairo_t* cr, const Joints& j, const Pose& pose, const HeroExtras& extras, int width,
              int height) {
    // The ground lies 45 px below the picture's centre at any height, so frames of different sizes
    // line up when centred on the same spot. A 123 px frame has it at row 106.5.
    const double groundY = height / 2.0 + 45;
    if (pose.grounded) {
        // Contact shadow on the ground line.
        SetColour(cr, palette::kInk, 0.35);
        // Frames centred by their bounds get a wide shadow at mid-picture, since the feet no
        // longer mark where a collapsing body lies.
        const double shadowX = pose.centreBounds ? width / 2.0 : Along(j.toe[0], j.toe[1], 0.5).x;
        EllipsePath(cr, shadowX, groundY - 1, pose.centreBounds ? 50 : 24, 3.5);
        cairo_fill(cr);
    }
    const Build b = HeroBuild();
    const Rgb farSleeve = Shade(palette::kCoat, 0.72), farTrousers = Shade(palette::kTrousers, 0.75);
    // Warm lantern light behind the hero sets him apart from the cold night.
    SoftGlow(cr, Along(j.hip, j.shoulder, 0.5).x, Along(j.hip, j.shoulder, 0.5).y, 44, palette::kCandle,
             0.16);
    DrawArm(cr, j, 0, b, farSleeve);
    DrawLeg(cr, j, 0, b, farTrousers);
    DrawLeg(cr, j, 1, b, palette::kTrousers);
    DrawCoat(cr, j, pose);
    // The coil goes on before the head, but a held whip goes on after it, so that the raised lash
    // passes in front. Both precede the near arm, whose hand then closes over the handle.
    if (extras.whip == WhipHold::kNone) DrawWhip(cr, j, extras, width);
    DrawHead(cr, j, pose, extras, b);
    if (extras.whip != WhipHold::kNone) DrawWhip(cr, j, extras, width);
    DrawArm(cr, j, 1, b, palette::kCoat);
    if (extras.dazed) {
        for (int k = 0; k < 3; ++k) {
            // The stars sit at 0.4, 2.5 and 4.6 radians, roughly a third of a turn apart, on a
            // flat ellipse centred 15 px above the head's centre.
            const double a = k * 2.1 + 0.4;
            Star(cr, {j.head.x + std::cos(a) * 15, j.head.y - 15 + std::sin(a) * 4}, 4.2, palette::kGold);
        }
    }
}

}  // namespace gw::assetgen
