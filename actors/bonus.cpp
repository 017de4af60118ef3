#include "actors/bonus.h"

#include "scene/game_context.h"
#include "scene/tgame.h"
#include "sprites/virtual_screen.h"

#include <cmath>
#include <numbers>

namespace gw {

namespace {

constexpr long double kTwoPi = 2.0L * std::numbers::pi_v<long double>;

TGame& GameOf(GameContext& game) { return *game.Game; }

}  // namespace

TBonus::~TBonus() {
    if (engine_ && Sound) engine_->iSoundDestroy(Sound);
}

void TBonus::CreateQuad(GameContext& game) {
    engine_ = &game.engine;
    const Look look = Appearance();
    Sprite = TMeshSprite::CreateBare(game.engine, 16);
    SizeMesh(game.engine, Sprite.Mesh, look.Width, look.Height);
    game.engine.iMeshTextureSet(Sprite.Mesh, GameOf(game).BonusTextures[static_cast<std::size_t>(look.Picture)]);
    Sound = game.engine.iSoundCreate(look.SoundFile, 0);
}

void TBonus::Init(GameContext& game) {
    CreateQuad(game);
    HalfWidth = HalfHeight = 0.4L;
    // Neighbours pulse out of step.
    Phase = game.Random.rnd(30) / 10.0L;
}

void TBonus::Place() const {
    if (engine_) PlaceMesh(*engine_, Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y));
}

void TBonus::Take(GameContext& game) {
    ApplyEffect(game);
    if (game.Data.Settings.SoundOn == 1 && Sound) game.engine.iSoundPlay(Sound, 0);
    Taken = true;
    Sprite.Hide();
}

void TBonus::Pulse() {
    Phase += 0.1L;
    if (Phase > kTwoPi) Phase -= kTwoPi;
    Sprite.SetAlpha(static_cast<float>(0.6L + 0.4L * std::cos(Phase)));
}

TBonus::Look TScore10Plus::Appearance() const { return {102, 75, BonusPicture::Score10, "sound/money.wav"}; }
void TScore10Plus::ApplyEffect(GameContext& game) { GameOf(game).SetScore(GameOf(game).Score() + 10); }

TBonus::Look TScore50Plus::Appearance() const { return {102, 75, BonusPicture::Score50, "sound/money.wav"}; }
void TScore50Plus::ApplyEffect(GameContext& game) { GameOf(game).SetScore(GameOf(game).Score() + 50); }

TBonus::Look TScore100Plus::Appearance() const { return {102, 75, BonusPicture::Score100, "sound/money.wav"}; }
void TScore100Plus::ApplyEffect(GameContext& game) { GameOf(game).SetScore(GameOf(game).Score() + 100); }

TBonus::Look TAMMOPlus::Appearance() const { return {68, 66, BonusPicture::Ammo, "sound/AMMO.wav"}; }
// Ammunition has no ceiling.
void TAMMOPlus::ApplyEffect(GameContext& game) { GameOf(game).SetAmmo(GameOf(game).Ammo() + 3); }

TBonus::Look THPPlus::Appearance() const { return {53, 48, BonusPicture::Health, "sound/HPPlus.wav"}; }
void THPPlus::ApplyEffect(GameContext& game) {
    TGame& g = GameOf(game);
    if (g.Health() >= 5) return;
    g.SetHealth(g.Health() + 1);
    g.ShowHealthPicture(g.Health());
}

TBonus::Look THugeHpPlus::Appearance() const { return {75, 66, BonusPicture::HugeHealth, "sound/HugeHPPlus.wav"}; }
void THugeHpPlus::ApplyEffect(GameContext& game) {
    TGame& g = GameOf(game);
    if (g.Health() >= 5) return;
    g.SetHealth(5);
    g.ShowHealthPicture(5);
}

TBonus::Look TLifePlus::Appearance() const { return {87, 86, BonusPicture::Life, "sound/LifePlus.wav"}; }
// The HUD shows the new lives picture in the next frame.
void TLifePlus::ApplyEffect(GameContext& game) {
    TGame& g = GameOf(game);
    if (g.Lives() < 3) g.SetLives(g.Lives() + 1);
}

TBonus::Look TSuperCord::Appearance() const { return {102, 75, BonusPicture::SuperCord, "sound/supercord.wav"}; }
void TSuperCord::ApplyEffect(GameContext& game) { GameOf(game).StartPower(); }

}  // namespace gw
