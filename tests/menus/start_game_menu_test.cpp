/*
 * Checks the panel where a difficulty is chosen and the game started. Choice 1 to 3 are the
 * difficulties and 4 is the start button; Choosing is true while a difficulty is highlighted but
 * not confirmed. Enter or a click writes DifficultyType, and starting then builds the level and
 * leaves the menus. Fades and glows advance with the frames, so their tests count steps exactly.
 */
#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

class StartGameMenuTest : public ::testing::Test {
protected:
    // This key press also runs a frame, so the panel has already begun to fade in when a test body
    // starts.
    StartGameMenuTest() { world.Key(kKeyEnter); }  // the first entry opens the panel
    TStartGameMenu& menu() { return world.Menus().StartGameMenu; }
    MenuWorld world;
};

struct KeysCase {
    const char* name;
    std::vector<int> keys;  // one a frame
    std::uint8_t choice;
    bool choosing;
    std::uint8_t difficulty;
    std::uint8_t state;
};

class StartGameKeys : public StartGameMenuTest, public ::testing::WithParamInterface<KeysCase> {};

// From the start button, Up goes 4, 3, 2. Enter there stores difficulty 2, clears Choosing and
// returns Choice to 4, which is why a second Enter starts the game. A fourth Up goes from 1 to 3,
// passing over the start button. Without Enter the stored difficulty remains 1.
TEST_P(StartGameKeys, ChooseAndStart) {
    const KeysCase& c = GetParam();
    ASSERT_EQ(world.game.GameState, gsStartGameMenu);
    for (int key : c.keys) world.Key(key);
    EXPECT_EQ(menu().Choice, c.choice);
    EXPECT_EQ(menu().Choosing, c.choosing);
    EXPECT_EQ(world.game.Data.DifficultyType, c.difficulty);
    EXPECT_EQ(world.game.GameState, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StartGameKeys,
    ::testing::Values(
        // The start button is focused: the game starts at once with type 1,
        // and the next frame has built the level.
        KeysCase{"EnterStartsAtOnce", {kKeyEnter}, 4, false, 1, gsPlaying},
        KeysCase{"UpUpEnterChoosesTheSecond", {kKeyUp, kKeyUp, kKeyEnter}, 4, false, 2, gsStartGameMenu},
        KeysCase{"ASecondEnterStarts", {kKeyUp, kKeyUp, kKeyEnter, kKeyEnter}, 4, false, 2, gsPlaying},
        KeysCase{"UpFourTimesWraps", {kKeyUp, kKeyUp, kKeyUp, kKeyUp}, 3, true, 1, gsStartGameMenu},
        KeysCase{"DownWraps", {kKeyUp, kKeyDown}, 1, true, 1, gsStartGameMenu},
        KeysCase{"DownWhileNotChoosingDoesNothing", {kKeyDown}, 4, false, 1, gsStartGameMenu},
        KeysCase{"EscapeLeaves", {kKeyEscape}, 4, false, 1, gsMainMenu}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(StartGameMenuTest, StartingHidesTheMenusAndSwitchesTheMusic) {
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, gsPlaying);
    EXPECT_EQ(world.game.MenuMode, 0);
    // Exactly one start: the key must not launch the level twice.
    EXPECT_EQ(world.LevelStarts, 1);
    EXPECT_FALSE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.GameMusic));
    EXPECT_FALSE(world.Shown(world.game.Scene.MenuBackdrop));
    EXPECT_FALSE(world.engine.SpriteShown(world.game.Scene.CursorSprite));
    EXPECT_FALSE(world.Shown(world.Menus().MainMenu.Buttons[1].Base));
    EXPECT_FALSE(menu().Shown());
    EXPECT_TRUE(world.Game().View().ResourcesCreated);
}

TEST_F(StartGameMenuTest, ClickOnADifficultyChoosesItButLeavesTheFocusThere) {
    world.Steps(50);  // the panel has faded in
    // A click stores the difficulty like Enter does, but Choice stays at 3 instead of returning to
    // 4. The Enter pressed next therefore does not start the game.
    world.ClickOn(menu().Difficulty[3]);
    EXPECT_EQ(world.game.Data.DifficultyType, 3);
    EXPECT_EQ(menu().Choice, 3);
    EXPECT_FALSE(menu().Choosing);
    world.PointAt(10, 10);  // off every button
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, gsStartGameMenu);
    world.ClickOn(menu().StartButton);
    EXPECT_EQ(world.game.GameState, gsPlaying);
    EXPECT_EQ(world.game.Data.DifficultyType, 3);
}

TEST_F(StartGameMenuTest, HoverChoosesAndTheGlowFollows) {
    world.PointAtButton(menu().Difficulty[2]);
    EXPECT_EQ(menu().Choice, 2);
    EXPECT_TRUE(menu().Choosing);
    world.Steps(50);
    EXPECT_FLOAT_EQ(menu().Difficulty[2].GlowLevel, 0.99f);
    EXPECT_FLOAT_EQ(menu().Difficulty[1].GlowLevel, 0.0f);
    world.PointAtButton(menu().StartButton);
    EXPECT_EQ(menu().Choice, 4);
    EXPECT_FALSE(menu().Choosing);
    // Hovering never stored difficulty 2, so the glow returns to 1. The frames must cover one glow
    // rising and the other dying away.
    world.Steps(99);
    // Not choosing: the difficulty in force glows.
    EXPECT_FLOAT_EQ(menu().Difficulty[1].GlowLevel, 0.99f);
    EXPECT_FLOAT_EQ(menu().Difficulty[2].GlowLevel, 0.0f);
    EXPECT_FLOAT_EQ(menu().StartButton.GlowLevel, 0.99f);
}

TEST_F(StartGameMenuTest, FadesInOverFiftyFramesAndOutFromWhereItStands) {
    EXPECT_EQ(menu().Panel.Fade, 3);  // opened at 1, one step in the same frame
    // Each frame adds 2: 3 + 48 * 2 = 99. The next step would give 101 and is held at 100.
    world.Steps(48);
    EXPECT_EQ(menu().Panel.Fade, 99);
    world.Step();
    EXPECT_EQ(menu().Panel.Fade, 100);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(menu().Background.Mesh), 1.0f);
    // Escape during a fade-in turns it round where it stands.
    MenuWorld other;
    other.Key(kKeyEnter);
    other.Steps(10);
    other.Key(kKeyEscape);
    // Opening gives 3, ten frames bring 23, and the Escape frame already takes 2 off, leaving 21.
    // Eleven more steps would reach -1, so the value is held at 0.
    EXPECT_EQ(other.Menus().StartGameMenu.Panel.Fade, 21);
    other.Steps(11);
    EXPECT_EQ(other.Menus().StartGameMenu.Panel.Fade, 0);
    EXPECT_FLOAT_EQ(other.engine.MeshAlpha(other.Menus().StartGameMenu.Background.Mesh), 0.0f);
}

}  // namespace
}  // namespace gw::test
