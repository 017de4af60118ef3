// One frame of play and the phases that end a level: the level-complete and
// time-over messages, the death delay and game over.
#include <cmath>
#include <numbers>

#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/hero.h"
#include "actors/rules.h"
#include "scene/game_context.h"
#include "scene/game_flow.h"
#include "scene/tgame.h"

namespace gw {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// One of the two end-of-level messages.
struct MessageFields {
    long double& scale;
    long double& alpha;
    long double& phase;
    bool& growing;
    long double& shown;
};

// Grows in 20 frames, pulses four times, shrinks in 20 frames. True while it
// is still on screen.
bool AnimateMessage(GameContext& game, MessageFields m, std::string_view text) {
    if (m.growing) {
        if (m.scale < 1) {
            m.scale += 0.05L;
            m.alpha += 0.05L;
        } else if (m.phase < 8 * kPi) {
            m.alpha = 0.6L + 0.4L * std::cos(m.phase);
            m.phase += 0.1L;
        } else {
            m.growing = false;
        }
    }
    if (!m.growing) {
        if (m.scale > 0) {
            m.scale -= 0.05L;
            m.alpha -= 0.05L;
        } else {
            m.shown = -1;
        }
    }
    if (m.shown <= 0) return false;
    Engine& engine = game.engine;
    engine.iPrintColorSet(1, 1, 0, static_cast<float>(m.alpha));
    const TFloat2 position{static_cast<float>(-5 * m.scale), 0};
    const TFloat2 scale{static_cast<float>(m.scale), static_cast<float>(m.scale)};
    engine.iPrint(text, &position, &scale, 0.1f, game.Scene.TextFont);
    engine.iPrintColorSet(1, 1, 1, 1);
    return true;
}

// The same level again, one life less.
void RestartLevel(GameContext& game, TGame& g) {
    g.LeaveLevel();
    game.SetGameState(gsNextLevel);
    g.SetLevel(g.Level() - 1);
    g.SetLives(g.Lives() - 1);
}

void StartGameOver(GameContext& game, TGame& g) {
    game.Scene.GameOverImage.Show();
    g.GameOver = true;
}

// Out of time or of health: the level again while a life is left, else the
// game is over. True when the level starts again.
bool LoseLife(GameContext& game, TGame& g) {
    if (g.Lives() - 1 <= 0) {
        StartGameOver(game, g);
        return false;
    }
    RestartLevel(game, g);
    return true;
}

}  // namespace

void TGame::Update() {
    GameContext& game = context_;
    Engine& engine = game.engine;

    auto sinkHero = [&] {
        if (Hero && Hero->Y > kGroundY) {
            Hero->Y -= 0.2L;
            Hero->Place();
        }
    };

    if (GameOver) {
        sinkHero();
        GameOverDelay -= kTimerStep;
        if (GameOverDelay >= 0) return;
        EndGame(game, GameEnd::Over);
        GameOver = false;
        GameOverDelay = 3.0L;
        return;
    }

    if (DyingDelay > 0) {
        sinkHero();
        DyingDelay -= kTimerStep;
        if (DyingDelay >= 0) return;
        DeathSplash.Hide();
        if (LoseLife(game, *this)) {
            ShowHealthPicture(kFullHealth);
            SetHealth(kFullHealth);
        }
        return;
    }

    if (TimeOver) {
        if (AnimateMessage(game,
                           {TimeOverScale, TimeOverAlpha, TimeOverPhase, TimeOverGrowing, TimeOverShown},
                           "TIME IS OVER!"))
            return;
        TimeOver = false;
        LoseLife(game, *this);
        return;
    }

    if (LevelComplete) {
        if (AnimateMessage(game,
                           {CompleteScale, CompleteAlpha, CompletePhase, CompleteGrowing, CompleteShown},
                           "LEVEL COMPLETE!"))
            return;
        LevelComplete = false;
        HideScene(game);
        game.Scene.LoadingImage.Show();
        LeaveLevel();
        game.SetGameState(gsNextLevel);
        return;
    }

    if (Hero) Hero->Update();
    for (auto& bonus : Bonuses)
        if (!bonus->Taken) bonus->Pulse();
    TimeLeft -= kLevelTimerStep;
    for (auto& monster : Monsters)
        if (monster->X > -32 && monster->X < 32) monster->Update();

    auto runTrails = [&](auto& table) {
        for (ParticleSlot& slot : table) {
            if (slot.Life <= 0) continue;
            slot.Life -= kTimerStep;
            if (slot.X > -16 && slot.X < 16) {
                const TVector3 at{static_cast<float>(3 * slot.X), static_cast<float>(3 * slot.Y), 0.5f};
                engine.iParticleEmitterLocationSet(slot.Emitter, &at);
                engine.iParticleEmitterEmit(slot.Emitter, 30.0f, 1.0f);
            }
        }
    };
    runTrails(ZombieParticles);
    runTrails(WitchParticles);

    if (Hero && Hero->X > 10) {
        LevelComplete = true;
        CompleteShown = 2.0L;
        CompleteScale = CompletePhase = CompleteAlpha = 0;
        CompleteGrowing = true;
    }
    if (TimeLeft < 0) {
        TimeOver = true;
        TimeOverShown = 2.0L;
        TimeOverScale = TimeOverPhase = TimeOverAlpha = 0;
        TimeOverGrowing = true;
    }
    if (PowerActive) {
        PowerTime -= kTimerStep;
        if (PowerTime < 0) EndPower();
    }
}

}  // namespace gw
