// The one game object: its state (a plain LevelState), its actors and its
// view, and the level's lifecycle. It is the world the actors live in.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "actors/particle_slot.h"
#include "actors/world.h"
#include "scene/game_view.h"
#include "scene/level_actors.h"
#include "scene/level_state.h"

namespace gw {

class GameContext;

class TGame final : public World {
public:
    explicit TGame(GameContext& context);
    ~TGame() override;
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // --- guarded counters ---
    std::int32_t Score() const override { return state_.Counters.Score(); }
    void SetScore(std::int32_t value) override { state_.Counters.SetScore(value); }
    std::int32_t Level() const override { return state_.Counters.Level(); }
    void SetLevel(std::int32_t value) { state_.Counters.SetLevel(value); }
    std::int32_t Lives() const override { return state_.Counters.Lives(); }
    void SetLives(std::int32_t value) override { state_.Counters.SetLives(value); }
    std::int32_t Health() const override { return state_.Counters.Health(); }
    void SetHealth(std::int32_t value) override { state_.Counters.SetHealth(value); }
    std::int32_t Ammo() const override { return state_.Counters.Ammo(); }
    void SetAmmo(std::int32_t value) override { state_.Counters.SetAmmo(value); }
    // The stored form of the score, for tests of the guard.
    std::uint32_t StoredScore() const { return state_.Counters.StoredScore(); }

    // --- the game's three parts ---
    // Where the game stands: every number play changes.
    LevelState& State() { return state_; }
    const LevelState& State() const { return state_; }
    // The hero, the level's lists and the trail tables.
    LevelActors& Actors() { return actors_; }
    const LevelActors& Actors() const { return actors_; }
    // The pictures, quads and sounds the level is drawn and heard with.
    GameView& View() { return view_; }
    const GameView& View() const { return view_; }

    // --- lifecycle ---
    // A fresh game: the state made whole anew (BeginGame).
    void NewGame();
    // The game is left for the menus: the level emptied and the counters
    // fresh, as NewGame, save what the menus still show of the last level.
    void LeaveGame();
    void LeaveLevel();
    void StartLevel();  // builds and starts the level after the current one
    // The hero and the view, when the first game starts; after an engine
    // restart the view alone makes its part again (GameView::Recreate).
    void CreateResources();
    void GenerateScenery();
    void GenerateMonsters();

    // --- per frame ---
    void Update();   // one frame of play
    void DrawHud();  // the HUD of a running level

    // --- the world of the actors ---
    Engine& engine() override;
    const GamePaths& paths() const override;
    std::uint32_t Now() override;
    std::int32_t rnd(std::int32_t n) override;
    double FrameFactor() const override;
    void PlaySound(std::int32_t sound) override;
    void StartSound(std::int32_t sound) override;
    std::span<const std::unique_ptr<TPlatform>> LevelPlatforms() override { return actors_.Platforms; }
    std::span<const std::unique_ptr<TEnemy>> LevelMonsters() override { return actors_.Monsters; }
    std::span<const std::unique_ptr<TBonus>> LevelBonuses() override { return actors_.Bonuses; }
    THero* Player() override { return actors_.Hero.get(); }
    void ScrollLevel(float d, float e) override;
    std::span<ParticleSlot> TrailSlots(MonsterTrail trail) override;
    std::int32_t BonusTexture(BonusPicture picture) const override;
    const TBlob& MonsterFrame(int blob) const override;
    bool PowerOn() const override { return state_.Power.Active; }
    // The special weapon: on for 15 s (when not on already), and its end.
    void StartPower() override;
    void EndPower();
    bool Blinking() const override { return state_.BlinkTime >= 0; }
    void StartDyingDelay() override;
    void ShowHealthPicture(std::int32_t health) override { view_.Hud.ShowHealthPicture(engine(), health); }

private:
    void StartAfresh(const LevelState& next);
    // The frame of each phase; see LevelPhase.
    void PlayFrame();
    void CompleteFrame();
    void TimeOverFrame();
    void DyingFrame();
    void GameOverFrame();
    void SinkHero();
    void RunTrails(std::span<ParticleSlot> slots);
    // Out of time or of health: the level again while a life is left, else
    // the game is over. True when the level starts again.
    bool LoseLife();

    GameContext& context_;
    LevelState state_;
    LevelActors actors_;
    GameView view_;
};

// Music loops: "1" the menu music, "2" the game music, only with music on.
void PlayMusic(GameContext& game, std::string_view name);
// Stops both loops, whatever the name says.
void StopMusic(GameContext& game, std::string_view name);

// Every quad of a level and its HUD, shown or hidden at once.
void ShowScene(GameContext& game);
void HideScene(GameContext& game);
// The menu backdrop and its three pulsing decorations.
void ShowMenuBackdrop(GameContext& game);
// The loading bar's next picture, drawn at once.
void ProgressStep(GameContext& game);

}  // namespace gw
