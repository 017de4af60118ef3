// What the game draws and plays with: the backdrop tiles, the pictures of
// the scenery and the pick-ups, the monsters' picture blobs, the HUD, the
// death splash and the jingles that end a level. It alone makes them again
// after an engine restart, with the quads of the level's actors.
#pragma once

#include <array>
#include <cstdint>

#include "scene/hud.h"
#include "scene/level_actors.h"
#include "sprites/mesh_sprite.h"
#include "sprites/texture_pack.h"

namespace gw {

class Engine;
class GamePaths;
class World;

class GameView {
public:
    // Made once, when the first game starts, in three steps around the
    // loading picture and the hero: the scenery pictures, the trails'
    // particle systems and the jingles; the backdrop tiles; the HUD (showing
    // `health` and `lives`), the pick-up pictures, the death splash and the
    // monsters' blobs.
    void CreateLevelPictures(Engine& engine, const GamePaths& paths, LevelActors& actors);
    void CreateBackdrop(Engine& engine, const GamePaths& paths);
    void CreateHudAndPictures(Engine& engine, const GamePaths& paths, std::int32_t health,
                              std::int32_t lives);
    // After an engine restart: everything above made anew, and every actor
    // of the level given new quads where it stands; the state is untouched.
    void Recreate(Engine& engine, const GamePaths& paths, World& world, LevelActors& actors);
    // Every quad of the level and its HUD at once (a pick-up taken stays hidden).
    void Show(const LevelActors& actors);
    void Hide(const LevelActors& actors);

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
