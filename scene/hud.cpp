// The HUD of a running level: score and ammunition digits, the lives
// picture and the time text, which pulses red in the last ten seconds.
#include <cmath>
#include <numbers>

#include "scene/game_context.h"
#include "scene/hud_text.h"
#include "scene/tgame.h"

namespace gw {

void TGame::DrawHud() {
    Engine& engine = context_.engine;
    const auto& digits = context_.Scene.DigitTextures;
    engine.iPrintColorSet(1, 1, 1, 1);

    const std::int32_t score = Score();
    ScoreNumber.Draw(score, 5.3L - 0.35L * DecimalLength(score), 10.9L, digits);

    // Lives outside 1..3 have no picture: the icon shows nothing.
    engine.iMeshTextureReset(LivesIcon.Mesh);
    if (const std::int32_t texture = LivesTexture(Lives())) engine.iMeshTextureSet(LivesIcon.Mesh, texture);

    const std::int32_t ammo = Ammo();
    AmmoNumber.Draw(ammo, -2.3L - 0.35L * DecimalLength(ammo), 11.15L, digits);

    if (TimeLeft < 10) {
        TimePulse += 0.1L;
        if (TimePulse > 2 * std::numbers::pi_v<long double>) TimePulse = 0;
        const auto c = static_cast<float>(1 - std::fabs(std::cos(TimePulse)));
        engine.iPrintColorSet(1, c, c, 1);
    }
    const TimeText text = FormatTimeLeft(TimeLeft);
    const TFloat2 position{12.1f, 10.8f};
    const TFloat2 scale{0.5f, 0.5f};
    engine.iPrint(text.view(), &position, &scale, 0.1f, context_.Scene.TimerFont);
    engine.iPrintColorSet(1, 1, 1, 1);
}

}  // namespace gw
