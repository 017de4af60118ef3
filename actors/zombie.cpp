// The zombie: walks the ground, leaves a green trail and bites.
#include "actors/enemy.h"

namespace gw {

TZombie::TZombie(GameContext& game) : TEnemy(game, kZombieKind) {}

void TZombie::Update() {
    if (Dead) return;
    if (Dying) {
        DyingStep();
        return;
    }
    if (Walking) {
        ZombieTrail();
        StepSound();
        PatrolStep();
        WalkAnimation();
        ReachTest();
    }
    if (Attacking) AttackStep();
}

}  // namespace gw
