/*
 * Runs the life of a game and its levels: CreateResources makes the pictures and the hero,
 * StartLevel builds the next level behind the loading screen and sets it playing, LeaveLevel
 * empties it. NewGame and LeaveGame both go through StartAfresh and differ only in the state they
 * hand it. The hero outlives levels and games and is reset, while platforms, monsters, bonuses and
 * graves are destroyed with their level.
 */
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
    view_.Hud.Draw(context_, Score(), Lives(), Ammo(), state_.TimeLeft);
}

void TGame::StartPower() {
    if (state_.Power.Active) return;  // a second one does not prolong it
    if (actors_.Hero) actors_.Hero->SetCordFrame(3);
    state_.Power.Active = true;
    state_.Power.Time = kPowerTime;
}

void TGame::EndPower() {
    if (actors_.Hero) actors_.Hero->SetCordFrame(1);
    state_.Power.Active = false;
}

void TGame::NewGame() {
    // Nothing of the game before outlives it, so a run starts from its
    // seed, settings, type and level alone.
    StartAfresh(LevelState::Fresh());
}

void TGame::LeaveGame() {
    LevelState next = LevelState::Fresh();
    // The menus keep the last level's phase, clock and delays in sight (the
    // state checks and dumps read them) until the next game begins.
    next.Phase = state_.Phase;
    next.TimeLeft = state_.TimeLeft;
    next.DyingDelay = state_.DyingDelay;
    next.BlinkTime = state_.BlinkTime;
    StartAfresh(next);
}

// Puts `next` in place of the whole state, then brings the HUD, the hero and the trails in line
// with it.
void TGame::StartAfresh(const LevelState& next) {
    // Comes before the new state, because it sets the ammo to 0, which would otherwise wipe out
    // the ammo in `next`.
    LeaveLevel();
    state_ = next;
    view_.Hud.TimePulse = 0;
    if (actors_.Hero) actors_.Hero->ResetForGame();
    for (ParticleSlot& slot : actors_.ZombieParticles) slot.Life = -1;
    for (ParticleSlot& slot : actors_.WitchParticles) slot.Life = -1;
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

// Score, lives and level number stay as they are, so the same game can go on to another level.
void TGame::LeaveLevel() {
    if (actors_.Hero) actors_.Hero->ResetForLevel();
    SetAmmo(0);
    StopMusic(context_, "");
    EmptyList(actors_.Platforms);
    EmptyList(actors_.Monsters);
    EmptyList(actors_.Bonuses);
    EmptyList(actors_.Graves);
}

void TGame::CreateResources() {
    Engine& engine = context_.engine;
    const GamePaths& paths = context_.paths;
    view_.CreateLevelPictures(engine, paths, actors_);
    context_.Scene.LoadingImage.Show();
    context_.Scene.ProgressBar.Show();
    engine.iRender();
    // Fresh before the HUD is made below, which takes its first health and lives from this state.
    state_ = LevelState::Fresh();
    view_.CreateBackdrop(engine, paths);
    actors_.Hero = std::make_unique<THero>(*this);
    actors_.Hero->Init();
    view_.CreateHudAndPictures(engine, paths, Health(), Lives());
}

void TGame::StartLevel() {
    Engine& engine = context_.engine;
    SceneObjects& scene = context_.Scene;
    scene.LoadingImage.Show();
    scene.ProgressBar.Show();
    // Drawn now, so the loading screen is in view while the level is built.
    engine.iRender();
    // Counts up before anything is generated; to play the same level again, the number must first
    // be put one lower.
    SetLevel(Level() + 1);
    ProgressStep(context_);

    if (actors_.Hero) actors_.Hero->FreePuffs();
    for (ParticleSlot& slot : actors_.ZombieParticles) slot.Life = -1;
    for (ParticleSlot& slot : actors_.WitchParticles) slot.Life = -1;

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

    // Below 0 means not blinking (see Blinking); the full alpha undoes a blink cut off halfway.
    state_.BlinkTime = -1;
    if (actors_.Hero) actors_.Hero->BodySprite.SetAlpha(1.0f);
    scene.LoadingImage.Hide();
    scene.ProgressBar.Hide();
    ShowScene(context_);

    const double level = Level();
    const double type = context_.Data.DifficultyType;
    state_.TimeLeft = LevelTime(type, level);

    state_.Phase = LevelPhase::Playing;
    state_.Power.Active = false;
    state_.TimeOverMessage.Shown = -1;
    state_.CompleteMessage.Shown = -1;
    state_.DyingDelay = -1;

    PlayMusic(context_, "2");
    context_.engine.iSoundVolumeSet(context_.Scene.GameMusic, LevelMusicVolume(context_));
    // Taken last, so that time counted from here leaves out the loading and the one-second sleep.
    context_.LastTick = context_.clock.TickCount();
}

// A name other than "1" or "2" plays nothing; the -1 makes the music loop.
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
