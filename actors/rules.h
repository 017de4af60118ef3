// The game's numbers, each with the reason for its value. The actors and the
// level read them from here, so that a rule changes in one place.
#pragma once

#include <cstdint>

namespace gw {

// A life starts with full health; the HUD has one picture for each of 1..5.
inline constexpr std::int32_t kFullHealth = 5;

// A game starts with all its lives, and a life bonus never gives more: the
// HUD has one picture for each of 1..3.
inline constexpr std::int32_t kMostLives = 3;

// The ground the hero and the walking monsters stand on; the dead sink to it.
inline constexpr double kGroundY = -8.0;

// Every animation (walking, striking, the monsters) shows a picture for
// 100 ms of the tick count, whatever the frame rate.
inline constexpr std::uint32_t kAnimationFrameMs = 100;

// The game is made for 75 frames a second: the frame time is measured
// against this, and the timers below step once a frame.
inline constexpr double kNominalFrame = 0.013333;

// The level's clock counts a 75th of a second a frame; the delays, the
// power-up and the particles' lives count 0.013 s, so they last a little
// longer than they read.
inline constexpr double kLevelTimerStep = 0.01333;
inline constexpr double kTimerStep = 0.013;

// The super cord's strength lasts 15 s of timer steps; a second cord picked
// up meanwhile does not prolong it.
inline constexpr double kPowerTime = 15.0;

// After the last life, "GAME OVER" stays for 3 s of timer steps before the
// name entry or the main menu.
inline constexpr double kGameOverDelay = 3.0;

// A hero who loses a life but not the last sinks for 1 s of timer steps
// before the level starts again.
inline constexpr double kDyingDelay = 1.0;

// Seconds for a level: 180 for the first on the easiest difficulty, nearer
// 150 as the levels go on, and 20 fewer for each step of difficulty.
constexpr double LevelTime(double type, double level) {
    return (20.0 / level) * 1.5 + 150.0 - (type - 1.0) * 20.0;
}

}  // namespace gw
