/*
 * Loads a level's textures, sounds, picture blobs and quads into GameView, and shows, hides or
 * rebuilds them together with the actors' own quads. The file-local helpers each fill one group of
 * members, so the three creation steps and Recreate can share them in different orders. Textures
 * are kept as handles in arrays that the HUD, the scenery and the pick-ups look up later, which is
 * why loading comes before the quads. Show and Hide walk the same actors but are not exact mirrors
 * of each other.
 */
#include "scene/game_view.h"

#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "actors/rules.h"
#include "sprites/draw_priority.h"
#include "sprites/texture_ids.h"
#include "sprites/texture_pack.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {

constexpr TColour Rgb255(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

const ParticleLook kZombieTrail{10.0f, Rgb255(50, 100, 10), Rgb255(50, 100, 10), 0.1f, {0.2f, 0.2f}};
const ParticleLook kWitchTrail{10.0f, Rgb255(150, 111, 150), Rgb255(150, 111, 150), 0.1f, {0.2f, 0.1f}};

struct BonusPictureEntry {
    BonusPicture picture;
    std::uint16_t entry;
    std::int32_t id;
};
// Eight rows for the eight slots of BonusTextures, with each pack entry 0..7 used once but not in
// row order. A picture without a row would keep texture 0.
constexpr BonusPictureEntry kBonusPictures[] = {
    {BonusPicture::Score10, 0, 1001900},  {BonusPicture::Score50, 1, 1001901},
    {BonusPicture::Score100, 2, 1001902}, {BonusPicture::Ammo, 5, 1001903},
    {BonusPicture::Health, 3, 1001916},   {BonusPicture::HugeHealth, 4, 1001917},
    {BonusPicture::Life, 6, 1001270},     {BonusPicture::SuperCord, 7, 1002000},
};

}  // namespace

namespace {

// Handles go in by kind, 1 or 2, one above the pack entry; slot 0 keeps its initial 0.
void LoadScenery(GameView& v, Engine& engine, const GamePaths& paths) {
    v.PlatformTextures[1] = LoadPackTexture(engine, paths, "data\\Platforms.dat", 0, kPlatformIdBase);
    v.PlatformTextures[2] = LoadPackTexture(engine, paths, "data\\Platforms.dat", 1, kPlatformIdBase + 1);
    v.GraveTextures[1] = LoadPackTexture(engine, paths, "data\\Graves.dat", 0, kGraveIdBase);
    v.GraveTextures[2] = LoadPackTexture(engine, paths, "data\\Graves.dat", 1, kGraveIdBase + 1);
}

void MakeParticleTables(LevelActors& actors, Engine& engine) {
    for (ParticleSlot& slot : actors.ZombieParticles) CreateParticleSlot(engine, slot, kZombieTrail);
    for (ParticleSlot& slot : actors.WitchParticles) CreateParticleSlot(engine, slot, kWitchTrail);
}

void MakeLevelSounds(GameView& v, Engine& engine) {
    v.SoundLevelComplete = engine.iSoundCreate("sound\\level_complete.wav", 0);
    v.SoundGameOver = engine.iSoundCreate("sound\\game_over.wav", 0);
    v.SoundOutOfTime = engine.iSoundCreate("sound\\out_time.wav", 0);
}

void MakeBackgrounds(GameView& v, Engine& engine, const GamePaths& paths) {
    for (int i = 1; i <= 4; ++i) {
        const float x = static_cast<float>((i - 1) * 800 - (i - 1) * 3);  // neighbours overlap by 3 pixels
        v.Backgrounds[i] = TMeshSprite::CreateFromPack(
            engine, paths, "data\\GameBack.dat", static_cast<std::uint16_t>(i - 1), kGameBackIdBase + i - 1,
            800, 600, x, 0, kPriorityGameBackground, false);
    }
}

void LoadHudPictures(GameView& v, Engine& engine, const GamePaths& paths) {
    // Entry 0 is the panel, and the pictures follow from health 5 down: health 2 is read from
    // entry 4. Lives below run upwards instead, with 1 life in entry 0.
    for (int h = 1; h <= 5; ++h)
        v.Hud.HealthTextures[h] = LoadPackTexture(engine, paths, "data\\Interface.dat",
                                                  static_cast<std::uint16_t>(6 - h), kHealthIdBase + h);
    for (int l = 1; l <= 3; ++l)
        v.Hud.LivesTextures[l] = LoadPackTexture(engine, paths, "data\\Lifes.dat",
                                                 static_cast<std::uint16_t>(l - 1), kLivesIdBase + l - 1);
}

// Health and lives come in as arguments since the view keeps neither. They only choose the icons'
// first textures, so LoadHudPictures has to run first, or the lookups give old or zero handles.
void MakeHud(GameView& v, Engine& engine, const GamePaths& paths, std::int32_t health, std::int32_t lives) {
    v.Hud.Panel = TMeshSprite::CreateFromPack(engine, paths, "data\\Interface.dat", 0, kHudPanelId, 814, 110,
                                              -7, -5, kPriorityHud, false);
    v.Hud.HealthIcon = TMeshSprite::CreateBare(engine, kPriorityHud);
    SizeMesh(engine, v.Hud.HealthIcon.Mesh, 61, 63);
    PlaceMesh(engine, v.Hud.HealthIcon.Mesh, 195, 52);
    engine.iMeshTextureSet(v.Hud.HealthIcon.Mesh, v.Hud.HealthTexture(health));
    v.Hud.LivesIcon = TMeshSprite::CreateBare(engine, kPriorityHud);
    SizeMesh(engine, v.Hud.LivesIcon.Mesh, 100, 100);
    PlaceMesh(engine, v.Hud.LivesIcon.Mesh, 100, 52);
    engine.iMeshTextureSet(v.Hud.LivesIcon.Mesh, v.Hud.LivesTexture(lives));
}

void MakeHudNumbers(GameView& v, Engine& engine) {
    v.Hud.ScoreNumber.Init(engine, kPriorityHud, 25, 25);
    v.Hud.AmmoNumber.Init(engine, kPriorityHud, 25, 25);
}

void LoadBonusPictures(GameView& v, Engine& engine, const GamePaths& paths) {
    for (const BonusPictureEntry& e : kBonusPictures)
        v.BonusTextures[static_cast<std::size_t>(e.picture)] =
            LoadPackTexture(engine, paths, "data\\Bonuses.dat", e.entry, e.id);
}

void MakeDeathSplash(GameView& v, Engine& engine) {
    v.DeathSplash =
        TMeshSprite::CreateFromFile(engine, "data\\splash.png", 800, 600, 0, 0, kPriorityDeathSplash, false);
    // The sprite is new each time, so its alpha has to be given again: at 0.3 the level shows
    // through the splash.
    v.DeathSplash.SetAlpha(0.3f);
}

// Each pack starts where the last one ended: 1 + 17 = 18, 19 + 11 = 30, 31 + 19 = 50, the last
// slot of the array. Changing a count means moving the later bases.
void LoadMonsterFrames(GameView& v, const GamePaths& paths) {
    for (int e = 0; e < 18; ++e) LoadPackBlob(paths, v.MonsterFrames[1 + e], e, "data\\Zombie.dat");
    for (int e = 0; e < 12; ++e) LoadPackBlob(paths, v.MonsterFrames[19 + e], e, "data\\Witch.dat");
    for (int e = 0; e < 20; ++e) LoadPackBlob(paths, v.MonsterFrames[31 + e], e, "data\\Skelet.dat");
}

}  // namespace

void GameView::CreateLevelPictures(Engine& engine, const GamePaths& paths, LevelActors& actors) {
    LoadScenery(*this, engine, paths);
    MakeParticleTables(actors, engine);
    MakeLevelSounds(*this, engine);
}

void GameView::CreateBackdrop(Engine& engine, const GamePaths& paths) {
    MakeBackgrounds(*this, engine, paths);
}

// The last creation step, and the one that raises ResourcesCreated; health and lives must hold
// their starting values by now.
void GameView::CreateHudAndPictures(Engine& engine, const GamePaths& paths, std::int32_t health,
                                    std::int32_t lives) {
    LoadHudPictures(*this, engine, paths);
    MakeHud(*this, engine, paths, health, lives);
    MakeHudNumbers(*this, engine);
    LoadBonusPictures(*this, engine, paths);
    MakeDeathSplash(*this, engine);
    LoadMonsterFrames(*this, paths);
    ResourcesCreated = true;
}

void GameView::Show(const LevelActors& actors) {
    for (int i = 1; i <= 4; ++i) Backgrounds[i].Show();
    for (auto& monster : actors.Monsters) monster->Sprite.Show();
    for (auto& platform : actors.Platforms) platform->Sprite.Show();
    for (auto& grave : actors.Graves) grave->Sprite.Show();
    // A taken pick-up can still be in the list, so it must be passed over here or it would
    // reappear.
    for (auto& bonus : actors.Bonuses)
        if (!bonus->Taken) bonus->Sprite.Show();
    if (actors.Hero) actors.Hero->BodySprite.Show();
    Hud.Show();
}

void GameView::Hide(const LevelActors& actors) {
    for (int i = 1; i <= 4; ++i) Backgrounds[i].Hide();
    for (auto& monster : actors.Monsters) monster->Sprite.Hide();
    for (auto& platform : actors.Platforms) platform->Sprite.Hide();
    for (auto& bonus : actors.Bonuses) bonus->Sprite.Hide();
    for (auto& grave : actors.Graves) grave->Sprite.Hide();
    if (actors.Hero) {
        actors.Hero->BodySprite.Hide();
        // Show does not bring the cord back, so a cord that was out at the time of this call stays
        // hidden when the level returns.
        actors.Hero->CordSprite.Hide();
    }
    Hud.Hide();
}

// The order matters: pictures come before the Recreate calls that take them, and quads before the
// Place calls that move them. The monster blobs are not read again, and ResourcesCreated stays as
// it was.
void GameView::Recreate(Engine& engine, const GamePaths& paths, World& world, LevelActors& actors) {
    LoadScenery(*this, engine, paths);
    MakeParticleTables(actors, engine);
    MakeLevelSounds(*this, engine);
    MakeDeathSplash(*this, engine);
    if (actors.Hero) actors.Hero->Rebuild();
    MakeBackgrounds(*this, engine, paths);
    LoadBonusPictures(*this, engine, paths);
    // Any kind but 2 falls back to picture 1, so slot 0 is never handed out.
    for (auto& platform : actors.Platforms)
        platform->Recreate(engine, PlatformTextures[platform->Kind == 2 ? 2 : 1]);
    for (auto& grave : actors.Graves) grave->Recreate(engine, GraveTextures[grave->Kind == 2 ? 2 : 1]);
    for (auto& bonus : actors.Bonuses) bonus->CreateQuad(world);
    for (auto& monster : actors.Monsters) monster->Rebuild();
    for (auto& platform : actors.Platforms) platform->Place();
    // Graves and pick-ups too, or their new quads would wait at the screen's
    // centre for the next scroll.
    for (auto& grave : actors.Graves) grave->Place();
    for (auto& bonus : actors.Bonuses) bonus->Place();
    LoadHudPictures(*this, engine, paths);
    // Reads the world's present values, so the icons match the game that was interrupted, not a
    // fresh one.
    MakeHud(*this, engine, paths, world.Health(), world.Lives());
    MakeHudNumbers(*this, engine);
}

}  // namespace gw
