#include "actors/hero_missile.h"

#include "actors/box.h"
#include "actors/enemy.h"
#include "actors/platform.h"
#include "scene/game_context.h"
#include "scene/tgame.h"
#include "sprites/texture_pack.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {
constexpr const char* kHeroPack = "data\\Hero.dat";
constexpr std::uint16_t kLeftEntry = 31;
constexpr std::uint16_t kRightEntry = 28;
constexpr std::int32_t kHeroIdBase = 1001000;
// Missiles reach monsters standing a little lower than themselves.
constexpr long double kMonsterReachUp = 1.5L;
}  // namespace

void THeroMissile::MakeEngineObjects() {
    Engine& engine = game_->engine;
    Sprite = TMeshSprite::CreateBare(engine, 17);
    SizeMesh(engine, Sprite.Mesh, 53, 17);
    Textures[0] = LoadPackTexture(engine, game_->paths, kHeroPack, kLeftEntry, kHeroIdBase + kLeftEntry);
    Textures[1] = LoadPackTexture(engine, game_->paths, kHeroPack, kRightEntry, kHeroIdBase + kRightEntry);
}

void THeroMissile::Init(GameContext& game) {
    game_ = &game;
    MakeEngineObjects();
    Facing = 0;
    game.engine.iMeshTextureSwap(Sprite.Mesh, Textures[0]);
    X = 0;
    Y = 0;
    HalfHeight = 0.44L;
    HalfWidth = 0.44L;
    Age = 0;
    Free = true;
}

void THeroMissile::Rebuild(GameContext& game) {
    game_ = &game;
    MakeEngineObjects();
    game.engine.iMeshTextureSwap(Sprite.Mesh, Textures[Facing & 1]);
}

void THeroMissile::Launch(std::uint8_t heroFacing, long double heroX, long double heroY) {
    Engine& engine = game_->engine;
    engine.iMeshTextureSwap(Sprite.Mesh, Textures[Facing & 1]);
    engine.iMeshTextureSwap(Sprite.Mesh, Textures[heroFacing & 1]);
    Facing = heroFacing;
    X = heroFacing == 0 ? heroX - 1.3L : heroX + 1.3L;
    Y = heroY + 0.3L;
    Free = false;
    Age = 0;
    Sprite.Show();
}

void THeroMissile::Update() {
    TGame& game = *game_->Game;
    Age += 1;
    if (Age > kMaxAge) {
        // The last step still flies and can still hit.
        Free = true;
        Sprite.Hide();
    }
    if (Facing == 0)
        X -= kSpeed;
    else
        X += kSpeed;
    PlaceMesh(game_->engine, Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y));

    const TBox own = MakeBox(X, Y, HalfWidth, HalfHeight);
    for (const auto& monster : game.Monsters) {
        if (monster->Dead || monster->Dying) continue;
        TBox target = monster->StandardBox();
        target.Top = static_cast<double>(monster->Y + monster->HalfHeight + kMonsterReachUp);
        if (!BoxesOverlap(own, target)) continue;
        if (game_->Data.Settings.SoundOn == 1) game_->engine.iSoundPlayNow(monster->SoundStakeHit, 0);
        monster->Hit(1);
        Free = true;
        Sprite.Hide();
        return;
    }
    for (const auto& platform : game.Platforms) {
        if (BoxesOverlap(own, platform->Box())) {
            Sprite.Hide();
            Free = true;
            return;
        }
    }
}

}  // namespace gw
