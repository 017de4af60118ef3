// The hero's movement: walking, the world scroll, jumping, falling, landing
// and the pick-up touch.
#include "actors/bonus.h"
#include "actors/box.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {
constexpr double kSubStep = 0.05;
constexpr int kSubSteps = 4;
constexpr double kPuffDrop = 2.6;  // a puff rises from the feet
constexpr double kPuffLife = 0.5;
constexpr std::uint32_t kPuffMs = 50;
constexpr std::uint32_t kStepSoundMs = 150;
}  // namespace

double THero::JumpStep(std::int32_t jumpCounter) {
    if (jumpCounter <= 10) return 0.3;
    if (jumpCounter <= 15) return 0.24;
    if (jumpCounter <= 20) return 0.2;
    if (jumpCounter <= 25) return 0.12;
    if (jumpCounter <= 27) return 0.04;
    return 0;
}

bool THero::OverlapsPlatform(double dx, double dy) const {
    const TBox own = MakeBox(X + dx, Y + dy, HalfWidth, HalfHeight);
    for (const auto& platform : world_.LevelPlatforms())
        if (BoxesOverlap(own, platform->Box())) return true;
    return false;
}

bool THero::SideStep(bool testPlatforms) {
    if (Facing == 1) {
        if (testPlatforms && OverlapsPlatform(kSubStep, 0)) return false;
        if (X < 0) {
            X += kSubStep;
            Place();
        } else if (ScrollSteps < kMaxScrollSteps) {
            ScrollWorld();
        } else {
            X += kSubStep;
        }
        return true;
    }
    if (testPlatforms && OverlapsPlatform(-kSubStep, 0)) return false;
    if (X > -16) {
        X -= kSubStep;
        Place();
    }
    return true;
}

void THero::ScrollWorld() {
    ScrollSteps += 1;
    const float d = static_cast<float>(-0.8 * world_.FrameFactor());
    const float e = static_cast<float>(-0.05 * world_.FrameFactor());
    world_.ScrollLevel(d, e);
    for (ParticleSlot& slot : Puffs) slot.X += e;
    for (ParticleSlot& slot : Sparks) slot.X += e;
}

void THero::TouchBonuses() {
    const TBox own = Box();
    for (const auto& bonus : world_.LevelBonuses()) {
        if (bonus->Taken) continue;
        if (!BoxesOverlap(own, bonus->Box())) continue;
        bonus->Take(world_);
        return;
    }
}

bool THero::StandingTest() {
    if (InAir() || Y <= -7.5) return false;
    const TBox own = Box();
    for (const auto& platform : world_.LevelPlatforms()) {
        TBox support = platform->Box();
        support.Top = static_cast<double>(platform->Y + platform->HalfHeight + 0.1);
        if (BoxesOverlap(own, support)) return false;
    }
    // A strike holds the picture: the hero then falls still counted as standing.
    if (Attacking())
        SetPose(HeroPose::Slipping);
    else
        EnterAir(Facing, HeroPose::Falling);
    for (ParticleSlot& slot : Puffs)
        if (slot.Y > kGroundY) world_.engine().iParticleLifeTimeSet(slot.System, 0.1f);
    return true;
}

void THero::WalkingStep() {
    const std::uint32_t now = world_.Now();
    if (PuffTick.Lap(now, kPuffMs)) {
        if (ParticleSlot* slot = FreeSlot(Puffs)) {
            bool make = true;
            double px = X;
            if (Y >= -7) {
                // On a platform: no dust beyond its ends (nor when the index is stale).
                const auto platforms = world_.LevelPlatforms();
                if (PlatformIndex < 0 || PlatformIndex >= static_cast<std::int32_t>(platforms.size())) {
                    make = false;
                } else {
                    const TPlatform& p = *platforms[static_cast<std::size_t>(PlatformIndex)];
                    make = X < p.X + p.HalfWidth && X > p.X - p.HalfWidth;
                }
            } else {
                const std::int32_t s = 1 - 2 * world_.rnd(2);
                const std::int32_t r = world_.rnd(30);
                px = X + static_cast<double>(s) * r / 25;
            }
            if (make) {
                StartSpray(*slot, px, Y - kPuffDrop, kPuffLife);
                world_.engine().iParticleLifeTimeSet(slot->System, 0.3f);
            }
        }
    }
    for (int i = 0; i < kSubSteps; ++i) SideStep(true);
    if (StepSoundTick.Lap(now, kStepSoundMs)) world_.StartSound(SoundStep);
    if (AnimTick.Lap(now, kAnimationFrameMs))
        Become(HeroPose::Walking, action_, Facing, Frame >= 4 ? 1 : Frame + 1);
}

// Left or Right held alone turns the hero; one held, or both, drifts him
// four sub-steps the way he faces.
void THero::AirDrift(bool testPlatforms) {
    Engine& engine = world_.engine();
    const bool left = engine.iKeyDown(kKeyLeft) != 0;
    const bool right = engine.iKeyDown(kKeyRight) != 0;
    if (!left && !right) return;
    if (left != right) EnterAir(left ? 0 : 1, pose_);
    for (int i = 0; i < kSubSteps; ++i) SideStep(testPlatforms);
}

void THero::RisingStep() {
    if (JumpCounter >= 29) {
        EnterAir(Facing, HeroPose::Falling);
        return;
    }
    Y += JumpStep(JumpCounter);
    JumpCounter += 1;
    Place();
    if (world_.engine().iKeyDown(kKeyDown)) EnterAir(Facing, HeroPose::Falling);
    // Rising passes through platforms sideways.
    AirDrift(false);
}

void THero::FallingStep() {
    JumpCounter -= 1;
    const double step = JumpStep(JumpCounter);
    AirDrift(true);

    const TBox lowered = MakeBox(X, Y - step, HalfWidth, HalfHeight);
    const auto platforms = world_.LevelPlatforms();
    const TPlatform* landing = nullptr;
    std::size_t index = 0;
    for (; index < platforms.size(); ++index) {
        if (BoxesOverlap(lowered, platforms[index]->Box())) {
            landing = platforms[index].get();
            break;
        }
    }
    // Only a hero whose feet were above the platform lands on it; one beside
    // it drops past its side.
    if (landing && Y - HalfHeight > landing->Y + landing->HalfHeight) {
        PlatformIndex = static_cast<std::int32_t>(index);
        Y = landing->Y + landing->HalfHeight + HalfHeight + 0.05;
        EndFall();
        world_.PlaySound(SoundStep);
        if (ParticleSlot* slot = FreeSlot(Puffs)) StartSpray(*slot, X, Y - kPuffDrop, kPuffLife);
    } else {
        Y -= step;
        Place();
    }
    if (Y < kGroundY) LandOnGround();
}

void THero::EndFall() {
    if (Attacking())
        SetPose(HeroPose::Standing);  // the strike keeps its picture
    else
        Become(HeroPose::Standing, action_, Facing, 1);
    JumpCounter = 0;
    Place();
}

void THero::LandOnGround() {
    Y = kGroundY;
    EndFall();
    if (!Attacking()) SizeBody(97, 123);
    world_.PlaySound(SoundStep);
    // Each puff lies by the number of the slot it takes: with every slot
    // free the five spread from +0.4 to -0.4 around the hero.
    for (int i = 0; i < 5; ++i) {
        ParticleSlot* slot = FreeSlot(Puffs);
        if (!slot) break;
        const auto number = static_cast<double>(slot - Puffs.data() + 1);
        StartSpray(*slot, X - (number - 3) / 5, Y - kPuffDrop, kPuffLife);
    }
}

}  // namespace gw
