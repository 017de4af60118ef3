// The shared scene objects made by scene construction and used across the
// game: the loading screen, the menu backdrop and its pulsing decorations,
// the game-over picture, the HUD digits, the fonts, the cursor and the music.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "sprites/mesh_sprite.h"

namespace gw {

struct SceneObjects {
    std::int32_t SceneCamera = 0;
    TMeshSprite LoadingImage;
    TMeshSprite ProgressBar;
    std::array<std::int32_t, 11> ProgressTextures{};  // 1..10 used
    int ProgressPosition = 1;
    TMeshSprite MenuBackdrop;
    TMeshSprite MenuPulse1, MenuPulse2, MenuPulse3;
    TMeshSprite GameOverImage;
    std::array<std::int32_t, 10> DigitTextures{};
    std::int32_t TextFont = 0;
    std::int32_t TimerFont = 0;
    std::int32_t CursorSprite = 0;
    std::int32_t MenuMusic = 0, GameMusic = 0;
    std::int32_t HoverSound = 0, ClickSound = 0;
    bool FirstPathDone = false;
};

}  // namespace gw
