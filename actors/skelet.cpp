// The skeleton: rises unseen out of the ground once near the screen, then
// walks and strikes like the zombie, without a trail (its kind has none).
#include <cmath>

#include "actors/enemy.h"

namespace gw {

TSkelet::TSkelet(World& world) : TEnemy(world, kSkeletKind) {}

void TSkelet::Rebuild() {
    RebuildCommon(Kind().rebuildPriority);
    // Still under ground: the new quad must not show before the rise does.
    if (RiseCounter < 100) Sprite.SetAlpha(static_cast<float>(RiseCounter) / 100.0f);
}

void TSkelet::Update() {
    if (RiseCounter < 100) {
        if (std::fabs(static_cast<double>(X)) < 14) RiseCounter += 1;
        Sprite.SetAlpha(static_cast<float>(RiseCounter) / 100.0f);
        return;
    }
    GroundStep();
}

}  // namespace gw
