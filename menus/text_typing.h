// Typing a name or a country: one key a frame, letters only, so nothing but
// letters ever reaches the files or the score server.
#pragma once

#include "platform/keyboard_key.h"
#include "storage/short_string.h"

namespace gw {

class Engine;

// The lowest scan code clicked in this frame, modifiers left out: a fast
// typist presses Shift and the letter in one frame, and Shift (42) would
// otherwise hide every letter above it. 0 for none.
int LowestClickedKey(const Engine& engine);

// A letter key appends its letter (a capital with Shift) while the field has
// room; Backspace removes the last one. False for any other key.
bool TypeKey(TShortString<10>& field, int key, bool shift);

}  // namespace gw
