// The HUD of a running level: the panel, the health and lives pictures, the
// score and ammunition digits and the time text.
#pragma once

#include <array>
#include <cstdint>

#include "actors/mesh_number.h"
#include "actors/rules.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class Engine;
class GameContext;

class THud {
public:
    // The picture for a health of 1..5 and for 1..3 lives; 0 (none) outside.
    std::int32_t HealthTexture(std::int32_t health) const;
    std::int32_t LivesTexture(std::int32_t lives) const;
    // A health outside 1..5 has no picture: the icon keeps what it shows.
    void ShowHealthPicture(Engine& engine, std::int32_t health);

    // One frame of the HUD; the time text pulses red in the last ten seconds.
    void Draw(GameContext& game, std::int32_t score, std::int32_t lives, std::int32_t ammo, double timeLeft);
    void Show();
    void Hide();

    TMeshSprite Panel;
    TMeshSprite HealthIcon;
    TMeshSprite LivesIcon;
    TMeshNumber ScoreNumber;
    TMeshNumber AmmoNumber;
    std::array<std::int32_t, kFullHealth + 1> HealthTextures{};  // 1-based
    std::array<std::int32_t, kMostLives + 1> LivesTextures{};    // 1-based
    double TimePulse = 0;                                        // red pulse of the time text
};

}  // namespace gw
