// One frame of play and the phases that end a level: the level-complete and
// time-over messages, the death delay and game over.
#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/hero.h"
#include "actors/rules.h"
#include "scene/game_context.h"
#include "scene/game_flow.h"
#include "scene/level_jingles.h"
#include "scene/tgame.h"

namespace gw {

namespace {

// The hero and the monsters act only this near the screen.
constexpr double kActiveHalfWidth = 32;
// Trails are drawn only this near the screen.
constexpr double kTrailHalfWidth = 16;
// Past this the hero has reached the level's end.
constexpr double kLevelEndX = 10;

}  // namespace

void TGame::Update() {
    switch (Phase) {
        case LevelPhase::Playing:
            PlayFrame();
            return;
        case LevelPhase::LevelComplete:
            CompleteFrame();
            return;
        case LevelPhase::TimeOver:
            TimeOverFrame();
            return;
        case LevelPhase::Dying:
            DyingFrame();
            return;
        case LevelPhase::GameOver:
            GameOverFrame();
            return;
    }
}

void TGame::PlayFrame() {
    if (Hero) Hero->Update();
    for (auto& bonus : Bonuses)
        if (!bonus->Taken) bonus->Pulse();
    TimeLeft -= kLevelTimerStep;
    for (auto& monster : Monsters)
        if (monster->X > -kActiveHalfWidth && monster->X < kActiveHalfWidth) monster->Update();
    RunTrails(ZombieParticles);
    RunTrails(WitchParticles);

    // A death above, the end reached and the clock run out can all come in
    // one frame: each message starts, and Raised keeps the phase that wins.
    if (Hero && Hero->X > kLevelEndX) {
        CompleteMessage.Start();
        Phase = Raised(Phase, LevelPhase::LevelComplete);
    }
    if (TimeLeft < 0) {
        TimeOverMessage.Start();
        Phase = Raised(Phase, LevelPhase::TimeOver);
    }
    // Only the phase that won is shown, so only its jingle plays.
    if (Phase != LevelPhase::Playing) PlayLevelJingle(context_, Phase);
    if (Power.Active) {
        Power.Time -= kTimerStep;
        if (Power.Time < 0) EndPower();
    }
}

void TGame::RunTrails(std::span<ParticleSlot> slots) {
    Engine& engine = context_.engine;
    for (ParticleSlot& slot : slots) {
        if (slot.Life <= 0) continue;
        slot.Life -= kTimerStep;
        if (slot.X > -kTrailHalfWidth && slot.X < kTrailHalfWidth) {
            const TVector3 at{static_cast<float>(3 * slot.X), static_cast<float>(3 * slot.Y), 0.5f};
            engine.iParticleEmitterLocationSet(slot.Emitter, &at);
            engine.iParticleEmitterEmit(slot.Emitter, 30.0f, 1.0f);
        }
    }
}

void TGame::CompleteFrame() {
    if (CompleteMessage.Animate(context_, "LEVEL COMPLETE!")) return;
    Phase = LevelPhase::Playing;
    HideScene(context_);
    context_.Scene.LoadingImage.Show();
    LeaveLevel();
    context_.SetGameState(gsNextLevel);
}

void TGame::TimeOverFrame() {
    if (TimeOverMessage.Animate(context_, "TIME IS OVER!")) return;
    Phase = LevelPhase::Playing;
    LoseLife();
}

void TGame::DyingFrame() {
    SinkHero();
    DyingDelay -= kTimerStep;
    if (DyingDelay >= 0) return;
    DeathSplash.Hide();
    Phase = LevelPhase::Playing;
    if (LoseLife()) {
        ShowHealthPicture(kFullHealth);
        SetHealth(kFullHealth);
    }
}

void TGame::GameOverFrame() {
    SinkHero();
    GameOverDelay -= kTimerStep;
    if (GameOverDelay >= 0) return;
    EndGame(context_, GameEnd::Over);
    Phase = LevelPhase::Playing;
    GameOverDelay = kGameOverDelay;
}

// The dead hero sinks to the ground.
void TGame::SinkHero() {
    if (Hero && Hero->Y > kGroundY) {
        Hero->Y -= 0.2;
        Hero->Place();
    }
}

bool TGame::LoseLife() {
    if (Lives() - 1 <= 0) {
        context_.Scene.GameOverImage.Show();
        Phase = LevelPhase::GameOver;
        PlayLevelJingle(context_, Phase);
        return false;
    }
    // The same level again, one life less.
    LeaveLevel();
    context_.SetGameState(gsNextLevel);
    SetLevel(Level() - 1);
    SetLives(Lives() - 1);
    return true;
}

}  // namespace gw
