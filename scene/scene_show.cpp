// Showing and hiding a whole level with its HUD, and the loading bar's step.
#include "actors/bonus.h"
#include "actors/enemy.h"
#include "actors/grave.h"
#include "actors/hero.h"
#include "actors/platform.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

void ShowScene(GameContext& game) {
    if (!game.Game) return;
    TGame& g = *game.Game;
    for (int i = 1; i <= 4; ++i) g.View().Backgrounds[i].Show();
    for (auto& monster : g.Actors().Monsters) monster->Sprite.Show();
    for (auto& platform : g.Actors().Platforms) platform->Sprite.Show();
    for (auto& grave : g.Actors().Graves) grave->Sprite.Show();
    for (auto& bonus : g.Actors().Bonuses)
        if (!bonus->Taken) bonus->Sprite.Show();
    if (g.Actors().Hero) g.Actors().Hero->BodySprite.Show();
    g.View().Hud.Show();
}

void HideScene(GameContext& game) {
    if (!game.Game) return;
    TGame& g = *game.Game;
    for (int i = 1; i <= 4; ++i) g.View().Backgrounds[i].Hide();
    for (auto& monster : g.Actors().Monsters) monster->Sprite.Hide();
    for (auto& platform : g.Actors().Platforms) platform->Sprite.Hide();
    for (auto& bonus : g.Actors().Bonuses) bonus->Sprite.Hide();
    for (auto& grave : g.Actors().Graves) grave->Sprite.Hide();
    if (g.Actors().Hero) {
        g.Actors().Hero->BodySprite.Hide();
        g.Actors().Hero->CordSprite.Hide();
    }
    g.View().Hud.Hide();
}

void ShowMenuBackdrop(GameContext& game) {
    SceneObjects& scene = game.Scene;
    scene.MenuBackdrop.Show();
    scene.MenuPulse1.Show();
    scene.MenuPulse2.Show();
    scene.MenuPulse3.Show();
}

void ProgressStep(GameContext& game) {
    SceneObjects& scene = game.Scene;
    Engine& engine = game.engine;
    // The bar has ten pictures; steps past the last keep showing it.
    const auto at = [&](int p) {
        return scene.ProgressTextures[static_cast<std::size_t>(p < 1 ? 1 : p > 10 ? 10 : p)];
    };
    engine.iMeshTextureSwap(scene.ProgressBar.Mesh, at(scene.ProgressPosition));
    ++scene.ProgressPosition;
    engine.iMeshTextureSwap(scene.ProgressBar.Mesh, at(scene.ProgressPosition));
    engine.iRender();
}

}  // namespace gw
