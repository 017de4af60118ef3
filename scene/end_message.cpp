#include "scene/end_message.h"

#include <cmath>
#include <numbers>

#include "scene/game_context.h"

namespace gw {

void EndMessage::Start() {
    Shown = 2.0L;
    Scale = PulsePhase = Alpha = 0;
    Growing = true;
}

bool EndMessage::Animate(GameContext& game, std::string_view text) {
    constexpr long double kPi = std::numbers::pi_v<long double>;
    if (Growing) {
        if (Scale < 1) {
            Scale += 0.05L;
            Alpha += 0.05L;
        } else if (PulsePhase < 8 * kPi) {
            Alpha = 0.6L + 0.4L * std::cos(PulsePhase);
            PulsePhase += 0.1L;
        } else {
            Growing = false;
        }
    }
    if (!Growing) {
        if (Scale > 0) {
            Scale -= 0.05L;
            Alpha -= 0.05L;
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
