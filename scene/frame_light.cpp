#include "scene/frame_light.h"

#include <numbers>

#include "scene/game_context.h"
#include "sim_math/sim_math.h"

namespace gw {

void ApplySceneLight(GameContext& game) {
    const float b = static_cast<float>(game.SceneBrightness) / 100.0f;
    game.LightColour = TColour{b, b, b, 0.3f};
    game.engine.iLightDirectionalSet(&game.LightDirection, &game.LightColour);
}

bool MenuLightFade(GameContext& game) {
    if (game.SceneBrightness < 1 || game.SceneBrightness > 199 || IsLevelState(game.GameState)) return false;
    const int step = game.BrightnessRising ? 1 : -1;
    game.SceneBrightness += step;
    // Above 100 the eye hardly sees a step of one: go twice as fast.
    if (game.SceneBrightness > 100) game.SceneBrightness += step;
    ApplySceneLight(game);
    return true;
}

void LevelLightFade(GameContext& game) {
    if (!IsLevelState(game.GameState) || game.SceneBrightness < 51 || game.SceneBrightness > 199) return;
    game.SceneBrightness += game.BrightnessRising ? 2 : -2;
    ApplySceneLight(game);
}

void PulseMenuDecorations(GameContext& game) {
    if (game.MenuMode != 1) return;
    constexpr double kTwoPi = 2 * std::numbers::pi_v<double>;
    game.PulsePhase += 0.02;
    if (game.PulsePhase > kTwoPi) game.PulsePhase = 0;
    // The three glow one after the other, a third of a turn apart; half the
    // time a sprite's opacity is below zero and it does not show.
    const double phase = game.PulsePhase;
    game.Scene.MenuPulse1.SetAlpha(static_cast<float>(sim::Sin(phase)));
    game.Scene.MenuPulse2.SetAlpha(static_cast<float>(sim::Sin(phase + 2 * kTwoPi / 3)));
    game.Scene.MenuPulse3.SetAlpha(static_cast<float>(sim::Sin(phase + kTwoPi / 3)));
}

}  // namespace gw
