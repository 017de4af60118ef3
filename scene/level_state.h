// Where a game stands between two frames, as a plain value: the counters,
// the level's phase, its delays and clock, the power-up and the end
// messages. No engine handle lives here; a fresh game is LevelState::Fresh().
#pragma once

#include <cstdint>

#include "actors/rules.h"
#include "scene/end_message.h"
#include "scene/level_phase.h"

namespace gw {

// Any fixed value serves; the counters are never held in plain form.
inline constexpr std::uint32_t kCounterMask = 0x5A3C96E1u;

// The super cord's strength: on, and the seconds it has left.
struct PowerUp {
    bool Active = false;
    double Time = 0;

    friend bool operator==(const PowerUp&, const PowerUp&) = default;
};

// The five counters, each held XOR the mask and reached only through its pair.
class GuardedCounters {
public:
    std::int32_t Score() const { return Unmask(score_); }
    void SetScore(std::int32_t value) {  // a negative score is ignored
        if (value >= 0) score_ = Mask(value);
    }
    std::int32_t Level() const { return Unmask(level_); }
    void SetLevel(std::int32_t value) { level_ = Mask(value); }
    std::int32_t Lives() const { return Unmask(lives_); }
    void SetLives(std::int32_t value) { lives_ = Mask(value); }
    std::int32_t Health() const { return Unmask(health_); }
    void SetHealth(std::int32_t value) { health_ = Mask(value); }
    std::int32_t Ammo() const { return Unmask(ammo_); }
    void SetAmmo(std::int32_t value) { ammo_ = Mask(value); }
    // The stored form of the score, for tests of the guard.
    std::uint32_t StoredScore() const { return score_; }

    friend bool operator==(const GuardedCounters&, const GuardedCounters&) = default;

private:
    static std::uint32_t Mask(std::int32_t value) { return static_cast<std::uint32_t>(value) ^ kCounterMask; }
    static std::int32_t Unmask(std::uint32_t stored) {
        return static_cast<std::int32_t>(stored ^ kCounterMask);
    }

    std::uint32_t score_ = kCounterMask;
    std::uint32_t level_ = kCounterMask;
    std::uint32_t lives_ = kCounterMask;
    std::uint32_t health_ = kCounterMask;
    std::uint32_t ammo_ = kCounterMask;
};

struct LevelState {
    GuardedCounters Counters;
    LevelPhase Phase = LevelPhase::Playing;
    double GameOverDelay = 0;
    double TimeLeft = 0;
    double DyingDelay = 0;
    double BlinkTime = 0;  // the guard after a restart, while not negative
    PowerUp Power;
    EndMessage CompleteMessage;  // "LEVEL COMPLETE!"
    EndMessage TimeOverMessage;  // "TIME IS OVER!"

    // A game about to build its first level: score 0, every life, full
    // health, no ammunition, level 0 (the level start raises it).
    static LevelState Fresh() {
        LevelState s;
        s.Counters.SetScore(0);
        s.Counters.SetLives(kMostLives);
        s.Counters.SetLevel(0);
        s.Counters.SetHealth(kFullHealth);
        s.Counters.SetAmmo(0);
        s.GameOverDelay = kGameOverDelay;
        return s;
    }

    friend bool operator==(const LevelState&, const LevelState&) = default;
};

}  // namespace gw
