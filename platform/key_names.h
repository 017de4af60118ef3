// The names of the keys as the game prints them: the Keep Key on the options
// panel and the capital letters typed into names and countries.
#pragma once

#include <string_view>

namespace gw {

// The name of a DirectInput scan code; "" for a key without one.
std::string_view KeyName(int scanCode);

// Q..P, A..L and Z..M: the keys that type a letter.
bool IsLetterKey(int scanCode);

}  // namespace gw
