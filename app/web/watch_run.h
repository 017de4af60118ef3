// A run watched in the page: played back through the checker's replay, but
// drawn and heard, at the page's speed, paused, restarted or taken to a
// frame as the page asks; the run's state checks are verified as it plays.
#pragma once

namespace gw {

// Plays the run in `file` until the page is closed; returns only when the
// file holds no run this game plays (the page is told why).
int WatchRun(const char* file);

}  // namespace gw
