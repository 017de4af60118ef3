// The fingerprint of the game's state a run holds every two seconds of play,
// in parts, so that a replay that parts from its run says where and in what.
#pragma once

#include <string>

#include "runs/run_format.h"

namespace gw {

class GameContext;

// Every real is taken by its bits: two machines that agree here computed
// the same game to the last bit.
RunCheck StateCheck(const GameContext& game);

// "hero, monsters": the parts in which two checks differ.
std::string CheckDifference(const RunCheck& recorded, const RunCheck& played);

}  // namespace gw
