/*
 * Start resets the animation, and each Animate call moves it one step and draws the text. Scale
 * and PulsePhase decide the stage, so there is no frame counter. Without Start, Animate draws
 * nothing and returns false.
 */
#include "scene/end_message.h"

#include <numbers>

#include "scene/game_context.h"
#include "sim_math/sim_math.h"

namespace gw {

namespace {

// The text grows in and fades in over 20 frames, pulses four times, and
// shrinks away over 20 frames: about four seconds at 75 frames a second.
constexpr double kGrowStep = 0.05;
constexpr double kPulseStep = 0.1;
// Four turns are about 25.13, which at 0.1 a frame takes 252 frames.
constexpr double kPulses = 4;

}  // namespace

void EndMessage::Start() {
    Shown = 2.0;
    Scale = PulsePhase = Alpha = 0;
    Growing = true;
}

bool EndMessage::Animate(GameContext& game, std::string_view text) {
    constexpr double kPi = std::numbers::pi_v<double>;
    if (Growing) {
        if (Scale < 1) {
            Scale += kGrowStep;
            Alpha += kGrowStep;
        } else if (PulsePhase < kPulses * 2 * kPi) {
            // Swings between 0.2 and 1, and starts at 1, where the fade-in ended, so there is no
            // jump.
            Alpha = 0.6 + 0.4 * sim::Cos(PulsePhase);
            PulsePhase += kPulseStep;
        } else {
            Growing = false;
        }
    }
    // Not an else: the frame that ends the pulsing already takes the first shrinking step.
    if (!Growing) {
        if (Scale > 0) {
            Scale -= kGrowStep;
            Alpha -= kGrowStep;
        } else {
            Shown = -1;
        }
    }
    if (Shown <= 0) return false;
    Engine& engine = game.engine;
    engine.iPrintColorSet(1, 1, 0, static_cast<float>(Alpha));
    const TFloat2 position{static_cast<float>(-5 * Scale), 0};
    const TFloat2 scale{static_cast<float>(Scale), static_cast<float>(Scale)};
    engine.iPrint(text, &position, &scale, 0.1f, game.Scene.TextFont);
    engine.iPrintColorSet(1, 1, 1, 1);
    return true;
}

}  // namespace gw
