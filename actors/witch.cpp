// The witch: flies figures in the air, leaves a purple trail, strikes on the
// side she faces, and sinks to the ground when killed.
#include <cmath>
#include <numbers>

#include "actors/enemy.h"
#include "actors/rules.h"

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
        box.Left = static_cast<double>(X - HalfWidth - 1.2L);
        box.Right = static_cast<double>(X + HalfWidth - 1.6L);
    } else {
        box.Left = static_cast<double>(X - HalfWidth + 1.6L);
        box.Right = static_cast<double>(X + HalfWidth + 1.2L);
    }
    return box;
}

long double TWitch::FigureHeight(std::int32_t figure, long double p, long double b) {
    switch (figure) {
        case 0:
            return b + std::sin(2 * p);
        case 1:
            return b + std::sin(p) + std::cos(p) - 1;
        case 2:
            return b - std::sin(2 * p);
        case 3:
            return b - std::sin(p);
        case 4:
            return b + 1 - std::sin(p) - std::cos(p);
        case 5:
            return b + 2 * (std::sin(p) + std::cos(p) - 1);
        default:
            return b;
    }
}

void TWitch::Fly() {
    constexpr long double kTwoPi = 2 * std::numbers::pi_v<long double>;
    FlightPhase += 0.05L;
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
            Y -= 0.1L;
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
