// The motion a player sees, as numbers: the hero's walk and jump, a stake's
// flight, a witch's path, the level's time and the monsters' spacing. Kept
// equal across changes to how the simulation computes its reals.
#pragma once

#include <string>
#include <vector>

namespace gw::test {

struct MotionFigure {
    std::string name;
    double value = 0;
};

// Each from an actor on its own, in a level in miniature.
std::vector<MotionFigure> ActorMotion();
// Each from whole levels made by the level's generator.
std::vector<MotionFigure> LevelMotion();

}  // namespace gw::test
