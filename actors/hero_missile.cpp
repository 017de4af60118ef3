/*
 * Flies one stake from its launch until it hits something or grows too old. Init or Rebuild must
 * come first, since each stores the world and makes the quad that Launch and Update use. Launch
 * takes the slot; each Update then moves the stake and tests it against the level. A finished
 * flight sets Free and hides the quad, which leaves the slot ready for another launch.
 */
#include "actors/hero_missile.h"

#include "actors/box.h"
#include "actors/enemy.h"
#include "actors/hero_pack.h"
#include "actors/platform.h"
#include "sprites/draw_priority.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {
constexpr int kLeftEntry = 31;
constexpr int kRightEntry = 28;
// Missiles reach monsters standing a little lower than themselves.
constexpr double kMonsterReachUp = 1.5;
}  // namespace

void THeroMissile::MakeEngineObjects() {
    Engine& engine = world_->engine();
    Sprite = TMeshSprite::CreateBare(engine, kPriorityHero);
    SizeMesh(engine, Sprite.Mesh, 53, 17);
    Textures[0] = LoadHeroTexture(engine, world_->paths(), kLeftEntry);
    Textures[1] = LoadHeroTexture(engine, world_->paths(), kRightEntry);
}

void THeroMissile::Init(World& world) {
    // Set before MakeEngineObjects, which reaches the engine and the paths through it.
    world_ = &world;
    MakeEngineObjects();
    Facing = 0;
    world.engine().iMeshTextureSwap(Sprite.Mesh, Textures[0]);
    X = 0;
    Y = 0;
    HalfHeight = 0.44;
    HalfWidth = 0.44;
    Age = 0;
    Free = true;
}

void THeroMissile::Rebuild(World& world) {
    world_ = &world;
    MakeEngineObjects();
    world.engine().iMeshTextureSwap(Sprite.Mesh, Textures[Facing & 1]);
}

void THeroMissile::Launch(std::uint8_t heroFacing, double heroX, double heroY) {
    Engine& engine = world_->engine();
    // The first swap needs the facing of the previous flight, so Facing is overwritten only after
    // both.
    engine.iMeshTextureSwap(Sprite.Mesh, Textures[Facing & 1]);
    engine.iMeshTextureSwap(Sprite.Mesh, Textures[heroFacing & 1]);
    Facing = heroFacing;
    X = heroFacing == 0 ? heroX - 1.3 : heroX + 1.3;
    Y = heroY + 0.3;
    Free = false;
    Age = 0;
    Sprite.Show();
}

void THeroMissile::Drop() {
    Free = true;
    Age = 0;
    Sprite.Hide();
}

void THeroMissile::Update() {
    Age += 1;
    // By the end of step 71 the stake has flown 71 * 0.5 = 35.5 units from its start.
    if (Age > kMaxAge) {
        // The last step still flies and can still hit.
        Free = true;
        Sprite.Hide();
    }
    if (Facing == 0)
        X -= kSpeed;
    else
        X += kSpeed;
    PlaceMesh(world_->engine(), Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y));

    const TBox own = MakeBox(X, Y, HalfWidth, HalfHeight);
    // Monsters are tested before platforms, so a stake touching both in one step wounds the
    // monster. The first monster hit ends the flight.
    for (const auto& monster : world_->LevelMonsters()) {
        if (monster->Dead() || monster->Dying()) continue;
        TBox target = monster->StandardBox();
        target.Top = static_cast<double>(monster->Y + monster->HalfHeight + kMonsterReachUp);
        if (!BoxesOverlap(own, target)) continue;
        world_->PlaySound(monster->SoundStakeHit);
        monster->Hit(1);
        Free = true;
        Sprite.Hide();
        return;
    }
    for (const auto& platform : world_->LevelPlatforms()) {
        if (BoxesOverlap(own, platform->Box())) {
            Sprite.Hide();
            Free = true;
            return;
        }
    }
}

}  // namespace gw
