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
    switch (state_.Phase) {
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
    if (actors_.Hero) actors_.Hero->Update();
    for (auto& bonus : actors_.Bonuses)
        if (!bonus->Taken) bonus->Pulse();
    state_.TimeLeft -= kLevelTimerStep;
    for (auto& monster : actors_.Monsters)
        if (monster->X > -kActiveHalfWidth && monster->X < kActiveHalfWidth) monster->Update();
    RunTrails(actors_.ZombieParticles);
    RunTrails(actors_.WitchParticles);

    // A death above, the end reached and the clock run out can all come in
    // one frame: each message starts, and Raised keeps the phase that wins.
    if (actors_.Hero && actors_.Hero->X > kLevelEndX) {
        state_.CompleteMessage.Start();
        state_.Phase = Raised(state_.Phase, LevelPhase::LevelComplete);
    }
    if (state_.TimeLeft < 0) {
        state_.TimeOverMessage.Start();
        state_.Phase = Raised(state_.Phase, LevelPhase::TimeOver);
    }
    // Only the phase that won is shown, so only its jingle plays.
    if (state_.Phase != LevelPhase::Playing) PlayLevelJingle(context_, state_.Phase);
    if (state_.Power.Active) {
        state_.Power.Time -= kTimerStep;
        if (state_.Power.Time < 0) EndPower();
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
    if (state_.CompleteMessage.Animate(context_, "LEVEL COMPLETE!")) return;
    state_.Phase = LevelPhase::Playing;
    HideScene(context_);
    context_.Scene.LoadingImage.Show();
    LeaveLevel();
    context_.SetGameState(gsNextLevel);
}

void TGame::TimeOverFrame() {
    if (state_.TimeOverMessage.Animate(context_, "TIME IS OVER!")) return;
    state_.Phase = LevelPhase::Playing;
    LoseLife();
}

void TGame::DyingFrame() {
    SinkHero();
    state_.DyingDelay -= kTimerStep;
    if (state_.DyingDelay >= 0) return;
    view_.DeathSplash.Hide();
    state_.Phase = LevelPhase::Playing;
    if (LoseLife()) {
        ShowHealthPicture(kFullHealth);
        SetHealth(kFullHealth);
    }
}

void TGame::GameOverFrame() {
    SinkHero();
    state_.GameOverDelay -= kTimerStep;
    if (state_.GameOverDelay >= 0) return;
    EndGame(context_, GameEnd::Over);
    state_.Phase = LevelPhase::Playing;
    state_.GameOverDelay = kGameOverDelay;
}

// The dead hero sinks to the ground.
void TGame::SinkHero() {
    if (actors_.Hero && actors_.Hero->Y > kGroundY) {
        actors_.Hero->Y -= 0.2;
        actors_.Hero->Place();
    }
}

bool TGame::LoseLife() {
    if (Lives() - 1 <= 0) {
        context_.Scene.GameOverImage.Show();
        state_.Phase = LevelPhase::GameOver;
        PlayLevelJingle(context_, state_.Phase);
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
