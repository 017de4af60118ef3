// Sending a result to the world high scores: the dialog's answers and the
// end of a submission, which the frame loop performs between frames.
#pragma once

namespace gw {

class GameContext;

// Starts a new submission (an old one is ended first) and shows "Please wait...".
void SendResultYes(GameContext& game);
// Back to the menus, on the local high-score table.
void SendResultNo(GameContext& game);
// At the top of a frame: a finished submission's outcome takes effect.
void TakeSubmissionOutcome(GameContext& game);

}  // namespace gw
