// What the game draws and plays with: the backdrop tiles, the pictures of
// the scenery and the pick-ups, the monsters' picture blobs, the HUD, the
// death splash and the jingles that end a level.
#pragma once

#include <array>
#include <cstdint>

#include "scene/hud.h"
#include "sprites/mesh_sprite.h"
#include "sprites/texture_pack.h"

namespace gw {

struct GameView {
    std::array<TMeshSprite, 5> Backgrounds;          // 1..4 used
    std::array<std::int32_t, 3> PlatformTextures{};  // by kind 1..2
    std::array<std::int32_t, 8> BonusTextures{};     // by BonusPicture
    std::array<std::int32_t, 3> GraveTextures{};     // by kind 1..2
    THud Hud;
    TMeshSprite DeathSplash;
    std::array<TBlob, 51> MonsterFrames;  // 1..50: zombie 1..18, witch 19..30, skeleton 31..50
    std::int32_t SoundLevelComplete = 0;
    std::int32_t SoundGameOver = 0;
    std::int32_t SoundOutOfTime = 0;
    bool ResourcesCreated = false;
};

}  // namespace gw
