// The witch: flies figures in the air, leaves a purple trail, strikes on the
// side she faces, and sinks to the ground when killed.
#include <numbers>

#include "actors/enemy.h"
#include "actors/rules.h"
#include "sim_math/sim_math.h"

namespace gw {

TWitch::TWitch(World& world) : TEnemy(world, kWitchKind) {}

void TWitch::Init() {
    InitCommon(Kind().initPriority);
    BaseY = Y;
    FlightPhase = 0;
    FlightFigure = 0;
}

TBox TWitch::ReachBox() const {
    TBox box = StandardBox();
    if (Facing == 0) {
        box.Left = static_cast<double>(X - HalfWidth - 1.2);
        box.Right = static_cast<double>(X + HalfWidth - 1.6);
    } else {
        box.Left = static_cast<double>(X - HalfWidth + 1.6);
        box.Right = static_cast<double>(X + HalfWidth + 1.2);
    }
    return box;
}

double TWitch::FigureHeight(std::int32_t figure, double p, double b) {
    switch (figure) {
        case 0:
            return b + sim::Sin(2 * p);
        case 1:
            return b + sim::Sin(p) + sim::Cos(p) - 1;
        case 2:
            return b - sim::Sin(2 * p);
        case 3:
            return b - sim::Sin(p);
        case 4:
            return b + 1 - sim::Sin(p) - sim::Cos(p);
        case 5:
            return b + 2 * (sim::Sin(p) + sim::Cos(p) - 1);
        default:
            return b;
    }
}

void TWitch::Fly() {
    constexpr double kTwoPi = 2 * std::numbers::pi_v<double>;
    FlightPhase += 0.05;
    if (FlightPhase > kTwoPi) {
        FlightPhase = 0;
        FlightFigure = world_.rnd(6);
        BaseY = Y;
        // Figures that bring a witch back from too high or too low.
        if (BaseY > 3) FlightFigure = 3;
        if (BaseY < -2) FlightFigure = 4;
    }
    Y = FigureHeight(FlightFigure, FlightPhase, BaseY);
}

void TWitch::Update() {
    if (Dead()) {
        if (Y > kGroundY) {
            Y -= 0.1;
            Place();
        }
        return;
    }
    if (Dying()) {
        DyingStep();
        return;
    }
    if (Walking()) {
        TrailStep();
        Fly();
        PatrolStep();
        ReachTest();
    }
    if (Attacking()) AttackStep();
}

}  // namespace gw
