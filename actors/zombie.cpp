// The zombie: walks the ground, leaves a green trail and bites.
#include "actors/enemy.h"

namespace gw {

TZombie::TZombie(World& world) : TEnemy(world, kZombieKind) {}

void TZombie::Update() {
    GroundStep();
}

}  // namespace gw
