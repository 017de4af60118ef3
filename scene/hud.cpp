/*
 * Picks the HUD icons' textures and draws the score, lives, ammo and clock from the values handed
 * in. Draw sets the lives icon again on each call, while the health icon changes through
 * ShowHealthPicture. Show and Hide switch the meshes; Hide also covers the two numbers, which are
 * left to Draw afterwards.
 */
#include "scene/hud.h"

#include <cmath>
#include <numbers>

#include "scene/game_context.h"
#include "scene/hud_text.h"
#include "sim_math/sim_math.h"

namespace gw {

std::int32_t THud::HealthTexture(std::int32_t health) const {
    return health >= 1 && health <= kFullHealth ? HealthTextures[static_cast<std::size_t>(health)] : 0;
}

std::int32_t THud::LivesTexture(std::int32_t lives) const {
    return lives >= 1 && lives <= kMostLives ? LivesTextures[static_cast<std::size_t>(lives)] : 0;
}

void THud::ShowHealthPicture(Engine& engine, std::int32_t health) {
    // Texture 0 means no picture for this health, and the old one stays up.
    if (const std::int32_t texture = HealthTexture(health)) engine.iMeshTextureSwap(HealthIcon.Mesh, texture);
}

void THud::Draw(GameContext& game, std::int32_t score, std::int32_t lives, std::int32_t ammo,
                double timeLeft) {
    Engine& engine = game.engine;
    const auto& digits = game.Scene.DigitTextures;
    engine.iPrintColorSet(1, 1, 1, 1);

    // Longer scores start further left: at a DecimalLength of 3, x is 5.3 - 1.05 = 4.25.
    ScoreNumber.Draw(score, 5.3 - 0.35 * DecimalLength(score), 10.9, digits);

    // Lives outside 1..3 have no picture: the icon shows nothing.
    engine.iMeshTextureReset(LivesIcon.Mesh);
    if (const std::int32_t texture = LivesTexture(lives)) engine.iMeshTextureSet(LivesIcon.Mesh, texture);

    AmmoNumber.Draw(ammo, -2.3 - 0.35 * DecimalLength(ammo), 11.15, digits);

    // Below 10, c swings between 0 and 1: the text is red at phase 0, white a quarter turn later,
    // then red again.
    if (timeLeft < 10) {
        TimePulse += 0.1;
        if (TimePulse > 2 * std::numbers::pi_v<double>) TimePulse = 0;
        const auto c = static_cast<float>(1 - std::fabs(sim::Cos(TimePulse)));
        engine.iPrintColorSet(1, c, c, 1);
    }
    const TimeText text = FormatTimeLeft(timeLeft);
    const TFloat2 position{12.1f, 10.8f};
    const TFloat2 scale{0.5f, 0.5f};
    engine.iPrint(text.view(), &position, &scale, 0.1f, game.Scene.TimerFont);
    // The print colour stays set in the engine, so the red would tint later prints.
    engine.iPrintColorSet(1, 1, 1, 1);
}

void THud::Show() {
    Panel.Show();
    HealthIcon.Show();
    LivesIcon.Show();
}

void THud::Hide() {
    Panel.Hide();
    HealthIcon.Hide();
    LivesIcon.Hide();
    ScoreNumber.Hide();
    AmmoNumber.Hide();
}

}  // namespace gw
