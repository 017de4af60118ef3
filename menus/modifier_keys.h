// The modifiers as the game counts them: the left and right key of a pair
// are one modifier, so a Keep Key chosen with one is pressed with either.
#pragma once

namespace gw {

class Engine;

bool AltHeld(const Engine& engine);
bool CtrlHeld(const Engine& engine);
bool ShiftHeld(const Engine& engine);

// Either Shift, Ctrl or Alt.
bool IsModifierKey(int scanCode);

}  // namespace gw
