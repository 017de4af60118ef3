// The names of the keys: as the game prints them (the Keep Key on the options
// panel, the capital letters typed into names and countries) and as the
// headless runner's input scripts spell them.
#pragma once

#include <string_view>

#include "platform/keyboard_key.h"

namespace gw {

// The printed name of a DirectInput scan code; "" for a key the game prints
// as nothing.
std::string_view KeyName(int scanCode);

// Q..P, A..L and Z..M: the keys that type a letter.
bool IsLetterKey(int scanCode);

// The key a name stands for, in any case ("Enter", "right", "F12", "-");
// kKeyNone for a name no key has.
KeyboardKey KeyFromName(std::string_view name);

}  // namespace gw
