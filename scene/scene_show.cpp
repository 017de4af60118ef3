// Showing and hiding a whole level with its HUD, and the loading bar's step.
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

void ShowScene(GameContext& game) {
    if (game.Game) game.Game->View().Show(game.Game->Actors());
}

void HideScene(GameContext& game) {
    if (game.Game) game.Game->View().Hide(game.Game->Actors());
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
