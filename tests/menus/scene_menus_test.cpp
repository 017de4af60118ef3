/*
 * Checks what SceneConstruction puts on screen, both on first use and when it runs again after the
 * engine was closed. GameState, the menu fields and the level's actors outlive the engine, and the
 * rebuilt scene has to be shown to match them. The repeats cover play, the exit question over a
 * level, and an open help panel.
 */
#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

// The engine closed and opened again, as after the Keep Key in full screen.
void Restore(MenuWorld& world) {
    // Close, open and construct must run in this order, as the scene is built in the reopened
    // engine. Nothing resets the game itself, so construction meets the state the test left.
    world.engine.i3ImpactClose();
    world.engine.i3ImpactOpen(1, 0);
    SceneConstruction(world.game);
}

TEST(SceneMenus, TheFirstConstructionShowsTheMainMenuWithEveryPanelClosed) {
    MenuWorld world;
    TMenus& m = world.Menus();
    for (std::uint8_t entry = 1; entry <= 8; ++entry)
        EXPECT_TRUE(world.Shown(m.MainMenu.Buttons[entry].Base));
    EXPECT_EQ(m.MainMenu.Focus, 1);
    EXPECT_FALSE(m.StartGameMenu.Shown());
    EXPECT_EQ(m.StartGameMenu.Panel.Fade, 0);
    EXPECT_EQ(m.StartGameMenu.Choice, 4);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(m.HelpMenu.Background.Mesh), 0.0f);
    EXPECT_FALSE(world.Shown(m.ExitMenu.Panel));
    EXPECT_EQ(m.ExitMenu.Answer, TExitMenu::kYes);
    EXPECT_TRUE(world.Shown(world.game.Scene.MenuBackdrop));
    EXPECT_TRUE(world.engine.SpriteShown(world.game.Scene.CursorSprite));
}

TEST(SceneMenus, ARestoreDuringPlayReturnsToTheLevel) {
    MenuWorld world;
    world.StartGame(1, 1);
    TGame& g = world.Game();
    // Two bonuses are needed because the first is expected hidden and the last visible; with one,
    // front and back would be the same object.
    ASSERT_GE(g.Actors().Bonuses.size(), 2u);
    // Marked taken and hidden together, as a collected bonus would be. After the rebuild it must
    // still be hidden.
    g.Actors().Bonuses.front()->Taken = true;
    g.Actors().Bonuses.front()->Sprite.Hide();
    const std::int32_t brightness = world.game.SceneBrightness;
    Restore(world);
    EXPECT_EQ(world.game.GameState, gsPlaying);
    EXPECT_FALSE(world.Shown(world.game.Scene.MenuBackdrop));
    EXPECT_FALSE(world.engine.SpriteShown(world.game.Scene.CursorSprite));
    EXPECT_FALSE(world.Shown(world.Menus().MainMenu.Buttons[1].Base));
    EXPECT_FALSE(world.Shown(g.Actors().Bonuses.front()->Sprite));
    EXPECT_TRUE(world.Shown(g.Actors().Bonuses.back()->Sprite));
    for (const auto& monster : g.Actors().Monsters) EXPECT_TRUE(world.Shown(monster->Sprite));
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(world.Shown(g.View().Backgrounds[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(world.Shown(g.Actors().Hero->BodySprite));
    EXPECT_TRUE(world.Shown(g.View().Hud.Panel));
    EXPECT_FALSE(world.Shown(world.game.Scene.LoadingImage));
    EXPECT_EQ(world.game.SceneBrightness, brightness);
}

// The question needs the pointer, unlike plain play, where the cursor is hidden. The final Escape
// shows that the restored question still takes keys and leads back to the level.
TEST(SceneMenus, ARestoreUnderExitToMenuKeepsTheQuestionAndThePointer) {
    MenuWorld world;
    world.StartGame(1, 1);
    world.Key(kKeyEscape);
    Restore(world);
    EXPECT_EQ(world.game.GameState, gsConfirmExitToMenu);
    EXPECT_TRUE(world.Shown(world.Menus().ExitMenu.Panel));
    EXPECT_TRUE(world.engine.SpriteShown(world.game.Scene.CursorSprite));
    world.Key(kKeyEscape);
    EXPECT_EQ(world.game.GameState, gsPlaying);
}

TEST(SceneMenus, ARestoreInAPanelOpensItAgain) {
    MenuWorld world;
    world.ClickOn(world.Menus().MainMenu.Buttons[TMainMenu::kHelp]);
    // Moves the help screen away from its opening position, so that a rebuild which reset Focus or
    // the page would be noticed.
    world.Key(kKeyRight);
    world.Key(kKeyRight);
    Restore(world);
    THelpMenu& help = world.Menus().HelpMenu;
    EXPECT_EQ(world.game.GameState, gsHelp);
    EXPECT_TRUE(help.Shown());
    EXPECT_EQ(help.Focus, 2);                 // the screen's own fields survive
    EXPECT_TRUE(world.Shown(help.Pages[2]));  // and it stays on its page
    EXPECT_FALSE(world.Shown(help.Pages[1]));
    EXPECT_TRUE(world.Shown(world.game.Scene.MenuBackdrop));
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
}

}  // namespace
}  // namespace gw::test
