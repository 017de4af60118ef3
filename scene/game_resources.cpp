// The game's engine resources: made once when the first game starts, and
// again on the existing objects after every engine restart.
#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "actors/rules.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "sprites/draw_priority.h"
#include "sprites/texture_ids.h"
#include "sprites/texture_pack.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {

// Turns 0..255 channels into the 0..1 range and fixes alpha at 1: Rgb255(50, 100, 10) is about
// {0.196, 0.392, 0.039, 1}.
constexpr TColour Rgb255(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

const ParticleLook kZombieTrail{10.0f, Rgb255(50, 100, 10), Rgb255(50, 100, 10), 0.1f, {0.2f, 0.2f}};
const ParticleLook kWitchTrail{10.0f, Rgb255(150, 111, 150), Rgb255(150, 111, 150), 0.1f, {0.2f, 0.1f}};

// Pairs a picture with its pack entry and texture id. The ids jump (1001903 to 1001916, then back
// to 1001270), so they can't be counted up from a base as the platforms' are.
struct BonusPictureEntry {
    BonusPicture picture;
    std::uint16_t entry;
    std::int32_t id;
};
constexpr BonusPictureEntry kBonusPictures[] = {
    {BonusPicture::Score10, 0, 1001900},  {BonusPicture::Score50, 1, 1001901},
    {BonusPicture::Score100, 2, 1001902}, {BonusPicture::Ammo, 5, 1001903},
    {BonusPicture::Health, 3, 1001916},   {BonusPicture::HugeHealth, 4, 1001917},
    {BonusPicture::Life, 6, 1001270},     {BonusPicture::SuperCord, 7, 1002000},
};

}  // namespace

namespace {

// Slot 0 stays unfilled so that a kind of 1 or 2 indexes the array directly, while pack entries
// count from 0: kind 2 is entry 1 under kPlatformIdBase + 1. RecreateResources runs this before it
// hands the handles to the platforms and graves.
void LoadScenery(TGame& g, Engine& engine, const GamePaths& paths) {
    g.View().PlatformTextures[1] = LoadPackTexture(engine, paths, "data\\Platforms.dat", 0, kPlatformIdBase);
    g.View().PlatformTextures[2] =
        LoadPackTexture(engine, paths, "data\\Platforms.dat", 1, kPlatformIdBase + 1);
    g.View().GraveTextures[1] = LoadPackTexture(engine, paths, "data\\Graves.dat", 0, kGraveIdBase);
    g.View().GraveTextures[2] = LoadPackTexture(engine, paths, "data\\Graves.dat", 1, kGraveIdBase + 1);
}

void MakeParticleTables(TGame& g, Engine& engine) {
    for (ParticleSlot& slot : g.Actors().ZombieParticles) CreateParticleSlot(engine, slot, kZombieTrail);
    for (ParticleSlot& slot : g.Actors().WitchParticles) CreateParticleSlot(engine, slot, kWitchTrail);
}

void MakeLevelSounds(TGame& g, Engine& engine) {
    g.View().SoundLevelComplete = engine.iSoundCreate("sound\\level_complete.wav", 0);
    g.View().SoundGameOver = engine.iSoundCreate("sound\\game_over.wav", 0);
    g.View().SoundOutOfTime = engine.iSoundCreate("sound\\out_time.wav", 0);
}

void MakeBackgrounds(TGame& g, Engine& engine, const GamePaths& paths) {
    // Tile i uses entry i - 1 and starts 797 after the one before: x is 0, 797, 1594 and 2391.
    for (int i = 1; i <= 4; ++i) {
        const float x = static_cast<float>((i - 1) * 800 - (i - 1) * 3);  // neighbours overlap by 3 pixels
        g.View().Backgrounds[i] = TMeshSprite::CreateFromPack(
            engine, paths, "data\\GameBack.dat", static_cast<std::uint16_t>(i - 1), kGameBackIdBase + i - 1,
            800, 600, x, 0, kPriorityGameBackground, false);
    }
}

void LoadHudPictures(TGame& g, Engine& engine, const GamePaths& paths) {
    // The pack holds the health pictures in falling order after the panel in entry 0: health 5
    // comes from entry 1 and health 1 from entry 5. The ids still rise with health.
    for (int h = 1; h <= 5; ++h)
        g.View().Hud.HealthTextures[h] = LoadPackTexture(
            engine, paths, "data\\Interface.dat", static_cast<std::uint16_t>(6 - h), kHealthIdBase + h);
    for (int l = 1; l <= 3; ++l)
        g.View().Hud.LivesTextures[l] = LoadPackTexture(
            engine, paths, "data\\Lifes.dat", static_cast<std::uint16_t>(l - 1), kLivesIdBase + l - 1);
}

// Needs LoadHudPictures before it and health and lives already set, because both icons get the
// texture for the present values here. A value outside the pictures' range gives texture 0.
void MakeHud(TGame& g, Engine& engine, const GamePaths& paths) {
    g.View().Hud.Panel = TMeshSprite::CreateFromPack(engine, paths, "data\\Interface.dat", 0, kHudPanelId,
                                                     814, 110, -7, -5, kPriorityHud, false);
    g.View().Hud.HealthIcon = TMeshSprite::CreateBare(engine, kPriorityHud);
    SizeMesh(engine, g.View().Hud.HealthIcon.Mesh, 61, 63);
    PlaceMesh(engine, g.View().Hud.HealthIcon.Mesh, 195, 52);
    engine.iMeshTextureSet(g.View().Hud.HealthIcon.Mesh, g.View().Hud.HealthTexture(g.Health()));
    g.View().Hud.LivesIcon = TMeshSprite::CreateBare(engine, kPriorityHud);
    SizeMesh(engine, g.View().Hud.LivesIcon.Mesh, 100, 100);
    PlaceMesh(engine, g.View().Hud.LivesIcon.Mesh, 100, 52);
    engine.iMeshTextureSet(g.View().Hud.LivesIcon.Mesh, g.View().Hud.LivesTexture(g.Lives()));
}

void MakeHudNumbers(TGame& g, Engine& engine) {
    g.View().Hud.ScoreNumber.Init(engine, kPriorityHud, 25, 25);
    g.View().Hud.AmmoNumber.Init(engine, kPriorityHud, 25, 25);
}

void LoadBonusPictures(TGame& g, Engine& engine, const GamePaths& paths) {
    for (const BonusPictureEntry& e : kBonusPictures)
        g.View().BonusTextures[static_cast<std::size_t>(e.picture)] =
            LoadPackTexture(engine, paths, "data\\Bonuses.dat", e.entry, e.id);
}

void MakeDeathSplash(TGame& g, Engine& engine) {
    g.View().DeathSplash =
        TMeshSprite::CreateFromFile(engine, "data\\splash.png", 800, 600, 0, 0, kPriorityDeathSplash, false);
    // Set here with the sprite, not once at the start, since an engine restart replaces the sprite
    // and would lose the alpha.
    g.View().DeathSplash.SetAlpha(0.3f);
}

// The three packs fill one array end to end, slot 0 unused: zombie entry 17 lands in 18, witch
// entry 0 in 19, skeleton entry 19 in 50. No engine is involved, so RecreateResources keeps these
// blobs instead of reading them again.
void LoadMonsterFrames(TGame& g, const GamePaths& paths) {
    for (int e = 0; e < 18; ++e) LoadPackBlob(paths, g.View().MonsterFrames[1 + e], e, "data\\Zombie.dat");
    for (int e = 0; e < 12; ++e) LoadPackBlob(paths, g.View().MonsterFrames[19 + e], e, "data\\Witch.dat");
    for (int e = 0; e < 20; ++e) LoadPackBlob(paths, g.View().MonsterFrames[31 + e], e, "data\\Skelet.dat");
}

}  // namespace

void TGame::CreateResources() {
    Engine& engine = context_.engine;
    const GamePaths& paths = context_.paths;
    // The HUD numbers live in the game object already; their quads come below.
    LoadScenery(*this, engine, paths);
    MakeParticleTables(*this, engine);
    MakeLevelSounds(*this, engine);
    context_.Scene.LoadingImage.Show();
    context_.Scene.ProgressBar.Show();
    // Draws one frame by hand: the frame loop is held up until this call returns, so the loading
    // picture would otherwise not appear during the work below.
    engine.iRender();
    SetLevel(0);
    SetScore(0);
    SetLives(kMostLives);
    SetHealth(kFullHealth);
    SetAmmo(0);
    MakeBackgrounds(*this, engine, paths);
    actors_.Hero = std::make_unique<THero>(*this);
    actors_.Hero->Init();
    LoadHudPictures(*this, engine, paths);
    MakeHud(*this, engine, paths);
    MakeHudNumbers(*this, engine);
    LoadBonusPictures(*this, engine, paths);
    MakeDeathSplash(*this, engine);
    LoadMonsterFrames(*this, paths);
    state_.Phase = LevelPhase::Playing;
    state_.GameOverDelay = kGameOverDelay;
    // Set last, once all the steps are through: BeginGame tests this flag and skips the whole call
    // for later games.
    view_.ResourcesCreated = true;
}

// Works on the level's objects as they stand: score, lives, health, level and phase are not set
// here. Pictures are loaded before the quads that take them, and quads are made before they are
// placed, so keep this order.
void TGame::RecreateResources() {
    Engine& engine = context_.engine;
    const GamePaths& paths = context_.paths;
    LoadScenery(*this, engine, paths);
    MakeParticleTables(*this, engine);
    MakeLevelSounds(*this, engine);
    MakeDeathSplash(*this, engine);
    if (actors_.Hero) actors_.Hero->Rebuild();
    MakeBackgrounds(*this, engine, paths);
    LoadBonusPictures(*this, engine, paths);
    for (auto& platform : actors_.Platforms)
        platform->Recreate(engine, view_.PlatformTextures[platform->Kind == 2 ? 2 : 1]);
    for (auto& grave : actors_.Graves) grave->Recreate(engine, view_.GraveTextures[grave->Kind == 2 ? 2 : 1]);
    for (auto& bonus : actors_.Bonuses) bonus->CreateQuad(*this);
    for (auto& monster : actors_.Monsters) monster->Rebuild();
    for (auto& platform : actors_.Platforms) platform->Place();
    // Graves and pick-ups too, or their new quads would wait at the screen's
    // centre for the next scroll.
    for (auto& grave : actors_.Graves) grave->Place();
    for (auto& bonus : actors_.Bonuses) bonus->Place();
    LoadHudPictures(*this, engine, paths);
    // The icons come back with the values of the moment: at health 3 the icon gets
    // HealthTextures[3], loaded just above from entry 6 - 3 = 3.
    MakeHud(*this, engine, paths);
    MakeHudNumbers(*this, engine);
}

}  // namespace gw
