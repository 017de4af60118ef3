// The page runs the game on the browser's one thread: the browser draws,
// plays and delivers input only while the game waits. Every wait goes
// through here, so a frame can tell whether the browser has had a turn
// since the last one.
#pragma once

#include <cstdint>

namespace gw {

// Hands the page back to the browser for `ms` (0: as soon as it has done
// what it has to do).
void GiveBrowserATurn(std::uint32_t ms);
// How many turns the browser has had so far.
std::uint64_t BrowserTurns();

}  // namespace gw
