#include "scene/tgame.h"

#include <algorithm>

#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "actors/rules.h"
#include "scene/game_context.h"
#include "scene/level_jingles.h"

namespace gw {

TGame::TGame(GameContext& context) : context_(context) {}

TGame::~TGame() = default;

void TGame::DrawHud() {
    Hud.Draw(context_, Score(), Lives(), Ammo(), TimeLeft);
}

void TGame::StartPower() {
    if (Power.Active) return;  // a second one does not prolong it
    if (Hero) Hero->SetCordFrame(3);
    Power.Active = true;
    Power.Time = kPowerTime;
}

void TGame::EndPower() {
    if (Hero) Hero->SetCordFrame(1);
    Power.Active = false;
}

void TGame::NewGame() {
    LeaveLevel();
    // Nothing of the game before outlives it, so a run starts from its
    // seed, settings, type and level alone.
    GameOverDelay = kGameOverDelay;
    CompleteMessage = {};
    TimeOverMessage = {};
    Hud.TimePulse = 0;
    Power = {};
    if (Hero) Hero->ResetForGame();
    for (ParticleSlot& slot : ZombieParticles) slot.Life = -1;
    for (ParticleSlot& slot : WitchParticles) slot.Life = -1;
    SetScore(0);
    SetLives(kMostLives);
    SetLevel(0);
    SetHealth(kFullHealth);
    ShowHealthPicture(kFullHealth);
}

namespace {

// Destroys every element in index order, then empties the list.
template <typename List>
void EmptyList(List& list) {
    for (auto& element : list) element.reset();
    list.clear();
}

}  // namespace

void TGame::LeaveLevel() {
    if (Hero) Hero->ResetForLevel();
    SetAmmo(0);
    StopMusic(context_, "");
    EmptyList(Platforms);
    EmptyList(Monsters);
    EmptyList(Bonuses);
    EmptyList(Graves);
}

void TGame::StartLevel() {
    Engine& engine = context_.engine;
    SceneObjects& scene = context_.Scene;
    scene.LoadingImage.Show();
    scene.ProgressBar.Show();
    engine.iRender();
    SetLevel(Level() + 1);
    ProgressStep(context_);

    if (Hero) Hero->FreePuffs();
    for (ParticleSlot& slot : ZombieParticles) slot.Life = -1;
    for (ParticleSlot& slot : WitchParticles) slot.Life = -1;

    GenerateScenery();
    for (int i = 0; i < 4; ++i) ProgressStep(context_);
    GenerateMonsters();
    ProgressStep(context_);

    // The bar shows its last stage once more, then starts again at 1 for the
    // next loading screen.
    engine.iMeshTextureSwap(
        scene.ProgressBar.Mesh,
        scene.ProgressTextures[static_cast<std::size_t>(std::clamp(scene.ProgressPosition, 1, 10))]);
    scene.ProgressPosition = 1;
    engine.iMeshTextureSwap(scene.ProgressBar.Mesh, scene.ProgressTextures[1]);

    context_.clock.Sleep(1000);

    BlinkTime = -1;
    if (Hero) Hero->BodySprite.SetAlpha(1.0f);
    scene.LoadingImage.Hide();
    scene.ProgressBar.Hide();
    ShowScene(context_);

    const double level = Level();
    const double type = context_.Data.DifficultyType;
    TimeLeft = LevelTime(type, level);

    Phase = LevelPhase::Playing;
    Power.Active = false;
    TimeOverMessage.Shown = -1;
    CompleteMessage.Shown = -1;
    DyingDelay = -1;

    PlayMusic(context_, "2");
    context_.engine.iSoundVolumeSet(context_.Scene.GameMusic, LevelMusicVolume(context_));
    context_.LastTick = context_.clock.TickCount();
}

void PlayMusic(GameContext& game, std::string_view name) {
    if (game.Data.Settings.MusicOn != 1) return;
    if (name == "1")
        game.engine.iSoundPlayNow(game.Scene.MenuMusic, -1);
    else if (name == "2")
        game.engine.iSoundPlayNow(game.Scene.GameMusic, -1);
}

void StopMusic(GameContext& game, std::string_view) {
    game.engine.iSoundStop(game.Scene.MenuMusic, 0);
    game.engine.iSoundStop(game.Scene.GameMusic, 0);
}

}  // namespace gw
