// The zombie: walks the ground, leaves a green trail and bites.
#include "actors/enemy.h"

namespace gw {

TZombie::TZombie(GameContext& game) : TEnemy(game, kZombieKind) {}

void TZombie::Update() { GroundStep(true); }

}  // namespace gw
