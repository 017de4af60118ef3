#include "scene/game_flow.h"

#include <optional>
#include <utility>

#include "menus/menus.h"
#include "online/protocol.h"
#include "scene/frame_light.h"
#include "scene/game_context.h"
#include "scene/tgame.h"

namespace gw {

void BeginGame(GameContext& game, std::uint8_t type, std::int32_t level) {
    TMenus& menus = Menus(game);
    TGame& g = *game.Game;
    // With an attempt the game starts from the seed the world server chose.
    game.GameAttempt = std::exchange(game.PendingAttempt, {});
    if (game.GameAttempt.size == 0 && game.Attempts) game.GameAttempt.Set(game.Attempts->Take());
    if (const std::optional<std::uint64_t> seed = protocol::AttemptSeed(game.GameAttempt.View()))
        game.Random.Seed(*seed);
    else
        game.GameAttempt = {};
    game.engine.iSpriteHide(game.Scene.CursorSprite);
    menus.MainMenu.HideButtons();
    game.engine.iPrintsHide();
    game.Scene.MenuBackdrop.Hide();
    StopMusic(game, "1");
    // Made here for a program's first game only: they read no clock, so a
    // run is the same whichever game of the program it was.
    if (!g.View().ResourcesCreated) g.CreateResources();
    g.NewGame();
    // Nothing of the menus reaches the game: the light settled as the menus
    // leave it, and the yes/no dialog back on Yes.
    game.SceneBrightness = 200;
    game.BrightnessRising = 1;
    ApplySceneLight(game);
    menus.ExitMenu.Answer = TExitMenu::kYes;
    game.Data.DifficultyType = type;
    g.SetLevel(level - 1);  // the level start raises it
    menus.HelpMenu.Close();
    menus.OptMenu.Close();
    menus.RecordsMenu.Close();
    menus.StartGameMenu.Close();
    game.MenuMode = 0;
    game.SetGameState(gsNextLevel);
}

void EndGame(GameContext& game, GameEnd /*why*/) {
    game.Scene.GameOverImage.Hide();
    if (game.Game) game.Game->View().DeathSplash.Hide();
    const std::int32_t score = game.Game ? game.Game->Score() : 0;
    if (const std::optional<int> place = game.Files.FindRecordPlace(score))
        OpenNameEntry(game.Host, *place);
    else
        BackToMainMenu(game);
    game.engine.iSpriteShow(game.Scene.CursorSprite);
    // "Exit To Menu?" muted the game music; the next game must not start silent.
    game.engine.iSoundVolumeSet(game.Scene.GameMusic, 1.0f);
}

void BackToMainMenu(GameContext& game) {
    HideScene(game);
    ShowMenuBackdrop(game);
    if (game.Game) game.Game->LeaveGame();
    game.SetGameState(gsMainMenu);
    Menus(game).MainMenu.ShowButtons();
    game.MenuMode = 1;
    game.engine.iSpriteShow(game.Scene.CursorSprite);  // the menus always have the pointer
    PlayMusic(game, "1");
}

}  // namespace gw
