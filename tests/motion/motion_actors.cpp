/*
 * Drives single actors through small worlds and turns their movement into named numbers. Walk and
 * Jump press keys and run whole frames, while Stake and Witch call the actor's own Update. The
 * four helpers append to one vector, which ActorMotion returns. The names double as keys in the
 * table that motion_test.cpp compares against, so renaming a figure means changing both.
 */
#include <algorithm>

#include "tests/actors/actor_world.h"
#include "tests/motion/motion_figures.h"

namespace gw::test {

namespace {

void Walk(std::vector<MotionFigure>& out) {
    ActorWorld w;
    THero& hero = w.Hero();
    TPlatform& far = w.AddPlatform(1, 1000, 5);
    const double start = static_cast<double>(hero.X);
    w.Hold(kKeyRight);
    w.Frame();
    out.push_back({"hero walk, first frame (units)", static_cast<double>(hero.X) - start});
    int frames = 1;
    // The limit on frames ends the loop even if the hero stops short of the centre; the recorded
    // figures would then differ.
    while (hero.X < 0 && frames < 1000) {
        w.Frame();
        ++frames;
    }
    out.push_back({"hero walk, frames to the centre", static_cast<double>(frames)});
    out.push_back({"hero walk, x at the centre", static_cast<double>(hero.X)});
    const double before = static_cast<double>(far.X);
    w.Frames(10);
    // The platform's x falls as the level scrolls, so the earlier x comes first to give a positive
    // speed.
    out.push_back({"level scroll, per frame (units)", (before - static_cast<double>(far.X)) / 10});
    // The ten frames run above are not in this count. The recorded 3040 is 50 frames to the centre
    // plus 2990 here; with those ten, 3000 frames at 0.2 units bring the platform from 1000 to
    // 400.
    while (hero.ScrollSteps < THero::kMaxScrollSteps && frames < 10000) {
        w.Frame();
        ++frames;
    }
    out.push_back({"level scroll, frames to the end", static_cast<double>(frames)});
    out.push_back({"level scroll, far platform x at the end", static_cast<double>(far.X)});
}

void Jump(std::vector<MotionFigure>& out) {
    ActorWorld w;
    THero& hero = w.Hero();
    w.Tap(kKeyUp);
    double apex = static_cast<double>(hero.Y), sum = 0;
    // Both counters start at 1 for the tap itself. The height after the tap enters the apex but
    // not the sum, which begins with the next frame.
    int frames = 1, rising = 1;
    while (!hero.Standing() && frames < 1000) {
        w.Frame();
        ++frames;
        if (hero.Rising()) ++rising;
        apex = std::max(apex, static_cast<double>(hero.Y));
        sum += static_cast<double>(hero.Y);
    }
    out.push_back({"hero jump, apex y", apex});
    out.push_back({"hero jump, rising frames", static_cast<double>(rising)});
    out.push_back({"hero jump, frames to land", static_cast<double>(frames)});
    out.push_back({"hero jump, sum of y over the jump", sum});
}

void Stake(std::vector<MotionFigure>& out) {
    ActorWorld w;
    THeroMissile& stake = w.Hero().Missiles[0];
    stake.Launch(1, 0, -8);
    int frames = 0;
    double x10 = 0;
    // The stake is updated directly, without world frames. From the recorded figures it covers
    // 30.5 units in the 61 frames after the tenth, which is 0.5 a frame.
    while (!stake.Free && frames < 10000) {
        stake.Update();
        ++frames;
        if (frames == 10) x10 = static_cast<double>(stake.X);
    }
    out.push_back({"stake, x after 10 frames", x10});
    out.push_back({"stake, y in flight", static_cast<double>(stake.Y)});
    out.push_back({"stake, frames in flight", static_cast<double>(frames)});
    out.push_back({"stake, x where it ends", static_cast<double>(stake.X)});
}

void Witch(std::vector<MotionFigure>& out) {
    ActorWorld w;
    TWitch& witch = w.AddMonster<TWitch>(5, 0);
    double low = static_cast<double>(witch.Y), high = low, sum = 0;
    // 10 s at 75 frames a second.
    for (int i = 0; i < 750; ++i) {
        w.Tick();
        witch.Update();
        const double y = static_cast<double>(witch.Y);
        low = std::min(low, y);
        high = std::max(high, y);
        // The sum takes in the whole path, so a change between the extremes shows even when the
        // end point stays the same.
        sum += y;
    }
    out.push_back({"witch, x after 10 s", static_cast<double>(witch.X)});
    out.push_back({"witch, y after 10 s", static_cast<double>(witch.Y)});
    out.push_back({"witch, lowest y", low});
    out.push_back({"witch, highest y", high});
    out.push_back({"witch, sum of y over 10 s", sum});
    out.push_back({"witch, flight phase after 10 s", static_cast<double>(witch.FlightPhase)});
}

}  // namespace

std::vector<MotionFigure> ActorMotion() {
    std::vector<MotionFigure> out;
    Walk(out);
    Jump(out);
    Stake(out);
    Witch(out);
    return out;
}

}  // namespace gw::test
