// The zombie: walks the ground, leaves a green trail and bites.
#include "actors/enemy.h"

namespace gw {

TZombie::TZombie(GameContext& game) : TEnemy(game, kZombieKind) {}

void TZombie::Init() {
    InitCommon(Kind().initPriority);
}
void TZombie::Rebuild() {
    RebuildCommon(Kind().rebuildPriority);
}
void TZombie::Place() {
    PlaceCommon();
}
void TZombie::Hit(std::int32_t damage) {
    HitCommon(damage);
}
void TZombie::SizeWalk() {
    Size(Kind().walkW, Kind().walkH);
}
void TZombie::SizeAttack() {
    Size(Kind().attackW, Kind().attackH);
}
void TZombie::SizeDie() {
    Size(Kind().dieW, Kind().dieH);
}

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
