// "data/Hero.dat": the hero's 26 body frames, the cord frames and the stake.
#include <cmath>

#include "actors/actor_files.h"
#include "actors/hero_body.h"
#include "actors/pack_writer.h"
#include "common/canvas.h"

namespace gw::assetgen {
namespace {

// Sizes the game shows each pose at. Airborne frames keep the size the body
// had when it left the ground, which is the standing size after a jump.
constexpr int kStandW = 97, kStandH = 123;
constexpr int kAttackW = 135, kAttackH = 114;
constexpr int kHurtW = 104, kHurtH = 116;    // the first hurt frame
constexpr int kDeathW = 144, kDeathH = 118;  // the three collapse frames after it
constexpr int kCordW = 124, kCordH = 50;
constexpr int kStakeW = 53, kStakeH = 17;

// The cord picture is centred 120 px ahead of the hero and 10 px higher: the
// hero's centre lies at (-58, 35) in its coordinates.
constexpr double kCordHeroX = kCordW / 2.0 - 120, kCordHeroY = kCordH / 2.0 + 10;
constexpr double kCordHandRow = 28;  // where the lash enters the picture

struct BodyFrame {
    int width, height;
    Pose pose;
    HeroExtras extras;
};

Pose Standing() {
    Pose p;
    p.lean = 3;
    p.backLeg = {-7, -4};
    p.frontLeg = {9, 3};
    p.backArm = {-12, 8};
    p.frontArm = {14, 55};
    return p;
}

Pose Walking(int frame) {
    // Contact, passing, contact with the other leg, passing: the near leg is
    // "front", the far leg "back".
    Pose p;
    p.lean = 8;
    p.head = -4;
    const LimbPose reach{28, 10}, push{-24, -40}, planted{3, 0}, lifted{24, -30};
    const LimbPose armFore{28, 60}, armBack{-30, -12}, armHang{4, 22};
    switch (frame) {
        case 0:
            p.frontLeg = reach;
            p.backLeg = push;
            p.frontArm = armBack;
            p.backArm = armFore;
            p.swing = 0.8;
            break;
        case 1:
            p.frontLeg = planted;
            p.backLeg = lifted;
            p.frontArm = armHang;
            p.backArm = armHang;
            p.swing = 0.3;
            break;
        case 2:
            p.frontLeg = push;
            p.backLeg = reach;
            p.frontArm = armFore;
            p.backArm = armBack;
            p.swing = 0.8;
            break;
        default:
            p.frontLeg = lifted;
            p.backLeg = planted;
            p.frontArm = armHang;
            p.backArm = armHang;
            p.swing = 0.3;
            break;
    }
    return p;
}

std::vector<BodyFrame> BodyFrames() {
    std::vector<BodyFrame> frames;
    frames.push_back({kStandW, kStandH, Standing(), {}});
    for (int i = 0; i < 4; ++i) frames.push_back({kStandW, kStandH, Walking(i), {}});

    // Strike: wind up with the lash behind, then thrust the handle forward.
    Pose windUp;
    windUp.lean = -6;
    windUp.head = 6;
    windUp.backLeg = {-22, -12};
    windUp.frontLeg = {26, 14};
    windUp.backArm = {30, 70};
    windUp.frontArm = {-115, -140};
    windUp.shiftX = 4;
    windUp.swing = 0.4;
    frames.push_back({kAttackW, kAttackH, windUp, {WhipHold::kRaisedBehind}});
    Pose thrust;
    thrust.lean = 16;
    thrust.head = -10;
    thrust.backLeg = {-30, -18};
    thrust.frontLeg = {34, 12};
    thrust.backArm = {-40, -20};
    thrust.frontArm = {84, 92};
    thrust.shiftX = 2;
    thrust.swing = 1;
    // The lash leaves the picture where the cord picture takes it over.
    const double handRowInAttack = kAttackH / 2.0 + (kCordHandRow - kCordHeroY);
    frames.push_back({kAttackW, kAttackH, thrust, {WhipHold::kThrustForward, handRowInAttack}});

    // Airborne: knees tucked on the way up, limbs spread on the way down.
    Pose rising;
    rising.grounded = false;
    rising.hipY = 8;
    rising.lean = 6;
    rising.backLeg = {40, -50};
    rising.frontLeg = {70, -15};
    rising.backArm = {-40, -10};
    rising.frontArm = {150, 170};
    rising.swing = -0.6;
    frames.push_back({kStandW, kStandH, rising, {}});
    Pose falling;
    falling.grounded = false;
    falling.hipY = 2;
    falling.lean = -2;
    falling.head = 8;
    falling.backLeg = {-16, -4};
    falling.frontLeg = {22, 8};
    falling.backArm = {-125, -150};
    falling.frontArm = {110, 140};
    falling.swing = -1;
    frames.push_back({kStandW, kStandH, falling, {}});

    // Hurt, then the collapse: to the knees, toppling back, lying still.
    Pose hurt;
    hurt.lean = -18;
    hurt.head = -14;
    hurt.backLeg = {-16, -6};
    hurt.frontLeg = {24, 6};
    hurt.backArm = {50, 80};
    hurt.frontArm = {70, 110};
    hurt.shiftX = -4;
    hurt.swing = 0.6;
    frames.push_back({kHurtW, kHurtH, hurt, {WhipHold::kNone, 0, HatPlace::kOnHead, true}});
    Pose kneel;
    kneel.lean = 22;
    kneel.head = 24;
    kneel.backLeg = {4, -92};
    kneel.frontLeg = {60, 0};
    kneel.backArm = {8, 4};
    kneel.frontArm = {16, 8};
    kneel.centreBounds = true;
    frames.push_back({kDeathW, kDeathH, kneel, {WhipHold::kNone, 0, HatPlace::kOnHead, true, true}});
    Pose topple;
    topple.tilt = -58;
    topple.lean = 10;
    topple.head = 10;
    topple.backLeg = {40, -20};
    topple.frontLeg = {60, 10};
    topple.backArm = {-60, -70};
    topple.frontArm = {120, 150};
    topple.centreBounds = true;
    topple.swing = -0.8;
    frames.push_back({kDeathW, kDeathH, topple, {WhipHold::kNone, 0, HatPlace::kFlying, false, true}});
    Pose lying;
    lying.tilt = -90;
    lying.head = -10;
    lying.backLeg = {8, 4};
    lying.frontLeg = {22, 30};
    lying.backArm = {-150, -150};
    lying.frontArm = {40, 80};
    lying.centreBounds = true;
    lying.swing = 0;
    frames.push_back({kDeathW, kDeathH, lying, {WhipHold::kNone, 0, HatPlace::kOverFace, false, true}});
    return frames;
}

PictureRecord DrawBody(const BodyFrame& f, bool facingRight) {
    Canvas canvas(f.width, f.height);
    cairo_t* cr = canvas.cr();
    FaceDirection(cr, f.width, facingRight);
    const Joints j = SolvePose(HeroBuild(), f.pose, f.width, f.height);
    DrawHero(cr, j, f.pose, f.extras, f.width, f.height);
    return canvas.Finish("");
}

// The lash snapping out; the tip lands 100-120 px ahead of the hero, where
// the strike hits, and the crack bursts just beyond it.
PictureRecord DrawCord(int frame, bool powered, bool facingRight) {
    Canvas canvas(kCordW, kCordH);
    cairo_t* cr = canvas.cr();
    FaceDirection(cr, kCordW, facingRight);
    const double tipX = kCordHeroX + (frame == 0 ? 104 : 116);
    const double tipY = kCordHeroY - (frame == 0 ? 12 : 6);
    const Rgb lash = powered ? palette::kGold : palette::kCord;
    const Rgb glow = powered ? Rgb{0.55, 0.85, 1.0} : palette::kCandle;

    auto lashPath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, kCordHandRow);
        if (frame == 0) {
            // Still rolling out: a loop travels along the lash.
            cairo_curve_to(cr, 16, kCordHandRow + 6, 30, 40, 38, 30);
            cairo_curve_to(cr, 46, 20, 34, 12, 30, 20);
            cairo_curve_to(cr, 27, 27, 40, 30, tipX, tipY);
        } else {
            cairo_curve_to(cr, 18, kCordHandRow + 5, 36, tipY + 6, tipX, tipY);
        }
    };
    if (powered) {
        for (int k = 0; k < 3; ++k) {
            lashPath();
            SetColour(cr, glow, 0.18);
            cairo_set_line_width(cr, 14 - 4 * k);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    lashPath();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    lashPath();
    SetColour(cr, lash);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);

    if (frame == 1) {
        // The crack: a flash and speed lines ahead of the tip.
        SoftGlow(cr, tipX + 6, tipY, powered ? 26 : 18, glow, powered ? 0.9 : 0.7);
        cairo_new_path(cr);
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8, r = (i % 2) ? 4 : (powered ? 15 : 11);
            cairo_line_to(cr, tipX + 6 + std::cos(a) * r, tipY + std::sin(a) * r);
        }
        cairo_close_path(cr);
        FillAndOutline(cr, powered ? Rgb{0.9, 0.97, 1.0} : Rgb{1.0, 0.95, 0.7}, 1.4);
        SetColour(cr, glow, 0.8);
        cairo_set_line_width(cr, 1.6);
        for (int i = 0; i < 4; ++i) {
            const double y = tipY - 9 + i * 6;
            cairo_move_to(cr, tipX + 20 + (i % 2) * 6, y);
            cairo_line_to(cr, tipX + 34 + (i % 2) * 10 + (powered ? 12 : 0), y + (y - tipY) * 0.3);
        }
        cairo_stroke(cr);
    } else {
        // Motion arcs behind the rolling loop.
        SetColour(cr, glow, powered ? 0.7 : 0.45);
        cairo_set_line_width(cr, 1.5);
        cairo_arc(cr, 34, 26, 16, -2.4, -0.6);
        cairo_stroke(cr);
        if (powered) SoftGlow(cr, tipX, tipY, 12, glow, 0.8);
    }
    return canvas.Finish("");
}

// A sharpened stake in flight, point ahead.
PictureRecord DrawStake(bool facingRight) {
    Canvas canvas(kStakeW, kStakeH);
    cairo_t* cr = canvas.cr();
    FaceDirection(cr, kStakeW, facingRight);
    const double mid = kStakeH / 2.0;
    SetColour(cr, palette::kMoon, 0.5);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 1, mid - 4 + i * 4);
        cairo_line_to(cr, 9, mid - 4 + i * 4);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 9, mid - 3.6);
    cairo_line_to(cr, 38, mid - 3.6);
    cairo_line_to(cr, 51.5, mid);
    cairo_line_to(cr, 38, mid + 3.6);
    cairo_line_to(cr, 9, mid + 3.6);
    cairo_close_path(cr);
    FillGradientAndOutline(cr, mid - 4, mid + 4, Shade(palette::kStake, 1.2), Shade(palette::kStake, 0.7),
                           1.6);
    // Bare wood where it was whittled, and a binding at the butt.
    cairo_new_path(cr);
    cairo_move_to(cr, 38, mid - 3.6);
    cairo_line_to(cr, 51.5, mid);
    cairo_line_to(cr, 38, mid + 3.6);
    cairo_close_path(cr);
    FillAndOutline(cr, Shade(palette::kStake, 1.45), 1.2);
    RoundedRect(cr, 12, mid - 4.6, 4, 9.2, 1);
    FillAndOutline(cr, palette::kCord, 1.1);
    return canvas.Finish("");
}

}  // namespace

void BuildHeroPack(AssetSet& out) {
    PackWriter pack("Hero.dat", 36);
    const std::vector<BodyFrame> frames = BodyFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int entry = static_cast<int>(i);
        pack.Set(entry, DrawBody(frames[i], true), frames[i].width, frames[i].height);
        pack.Set(entry + 13, DrawBody(frames[i], false), frames[i].width, frames[i].height);
    }
    // Cord frames: plain 26, 27 (right) and 29, 30 (left); powered 32, 33 and 34, 35.
    for (int frame = 0; frame < 2; ++frame) {
        pack.Set(26 + frame, DrawCord(frame, false, true), kCordW, kCordH);
        pack.Set(29 + frame, DrawCord(frame, false, false), kCordW, kCordH);
        pack.Set(32 + frame, DrawCord(frame, true, true), kCordW, kCordH);
        pack.Set(34 + frame, DrawCord(frame, true, false), kCordW, kCordH);
    }
    pack.Set(28, DrawStake(true), kStakeW, kStakeH);
    pack.Set(31, DrawStake(false), kStakeW, kStakeH);
    pack.AddTo(out);
}

}  // namespace gw::assetgen
