// A message that ends a level ("LEVEL COMPLETE!", "TIME IS OVER!"): it grows,
// pulses and shrinks away, and the level waits for it.
#pragma once

#include <string_view>

namespace gw {

class GameContext;

struct EndMessage {
    double Scale = 0;
    double Alpha = 0;
    double PulsePhase = 0;
    bool Growing = false;
    double Shown = 0;  // above 0 while on screen, -1 once gone

    void Start();
    // One frame: grows in 20 frames, pulses four times, shrinks in 20 frames.
    // True while it is still on screen.
    bool Animate(GameContext& game, std::string_view text);

    friend bool operator==(const EndMessage&, const EndMessage&) = default;
};

}  // namespace gw
