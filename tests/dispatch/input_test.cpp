/*
 * Checks what one frame of the dispatcher does with keys and with the pointer. The key tests set a
 * state, press keys, run a frame and compare the new state, the recorded dialog calls and the
 * cursor. The pointer tests place a fake system cursor over a fake window, or move the engine's
 * mouse in full screen, and compare the position in game units and in virtual-screen pixels. The
 * fixtures build on each other: the pointer ones reuse the level's cursor sprite but switch to the
 * main menu, where the cursor shows.
 */
#include "actors/hero.h"
#include "scene/input_dispatch.h"
#include "scene/tgame.h"
#include "tests/dispatch/dispatch_fixture.h"

namespace gw::test {
namespace {

class LevelKeys : public DispatchTest {
protected:
    // The cursor gets a mesh and a texture because an untextured quad is not drawn even when
    // shown. It starts hidden, so a quad in the frame means the dispatcher showed it.
    LevelKeys() {
        game.SetGameState(gsPlaying);
        game.MenuMode = 0;
        WriteData("cursor.png", MakePng(2, 2));
        game.Scene.CursorSprite = engine.iSpriteCreate("data\\sprite.x", 0);
        engine.iSpriteTextureSwap(game.Scene.CursorSprite, engine.iTextureCreate("data\\cursor.png"));
        engine.iSpriteHide(game.Scene.CursorSprite);
    }
    bool CursorShown() {
        // The cursor is the one picture of this scene.
        return Render().size() == 1;
    }
};

struct KeyCase {
    const char* name;
    TGameState state;
    std::vector<int> keys;  // pressed together
    TGameState stateAfter;
    // How many times TExitMenu.Show was recorded during the one frame.
    int dialogsShown;
    bool cursorShown;
};

class LevelKeyCase : public LevelKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LevelKeyCase, ChangeTheState) {
    const KeyCase& c = GetParam();
    game.SetGameState(c.state);
    // All the keys go down before the single frame, so a case with two keys tests both in the same
    // frame. With Escape and P from play, the dialog opens once and its cursor stays shown, yet
    // the state ends as paused.
    for (int key : c.keys) Press(key);
    Frame();
    EXPECT_EQ(game.GameState, c.stateAfter);
    EXPECT_EQ(screens->Count("TExitMenu.Show"), c.dialogsShown);
    EXPECT_EQ(CursorShown(), c.cursorShown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LevelKeyCase,
    ::testing::Values(KeyCase{"PlayingEscape", gsPlaying, {kKeyEscape}, gsConfirmExitToMenu, 1, true},
                      KeyCase{"PlayingP", gsPlaying, {kKeyP}, gsPaused, 0, false},
                      KeyCase{"PlayingPause", gsPlaying, {kKeyPause}, gsPaused, 0, false},
                      KeyCase{"PlayingEscapeAndPEndPausedWithTheDialogShown",
                              gsPlaying,
                              {kKeyEscape, kKeyP},
                              gsPaused,
                              1,
                              true},
                      KeyCase{"PlayingOtherKey", gsPlaying, {kKeyEnter}, gsPlaying, 0, false},
                      KeyCase{"PausedP", gsPaused, {kKeyP}, gsPlaying, 0, false},
                      KeyCase{"PausedPause", gsPaused, {kKeyPause}, gsPlaying, 0, false},
                      KeyCase{"PausedEscape", gsPaused, {kKeyEscape}, gsConfirmExitToMenu, 1, true},
                      KeyCase{"NextLevelTakesNoKeys", gsNextLevel, {kKeyEscape, kKeyP}, gsPlaying, 0, false},
                      KeyCase{"SendingTakesNoKeys", gsSending, {kKeyEscape, kKeyP}, gsSending, 0, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(LevelKeys, KeysHeldDownActOncePerPress) {
    // The key goes down and is not released. Acting on it again in the second frame would resume
    // the game, so a paused state after two frames proves a single action.
    engine.Input().KeyDown(kKeyP);
    Frame();
    Frame();
    EXPECT_EQ(game.GameState, gsPaused);
}

TEST_F(LevelKeys, PauseAndEscapeSilenceTheStepsAndTheMusic) {
    game.Game = std::make_unique<TGame>(game);
    game.Game->Actors().Hero = std::make_unique<THero>(*game.Game);
    game.Game->Actors().Hero->SoundStep = OwnedSound(engine, MakeSound("step.wav"));
    game.Scene.GameMusic = MakeSound("musgame.wav");
    for (int key : {kKeyP, kKeyEscape}) {
        // The key of the round before has left the playing state, so each round sets it again.
        game.SetGameState(gsPlaying);
        // Looped with -1, the step sound cannot run out by itself; silence after the frame means
        // that it was stopped.
        engine.iSoundPlayNow(game.Game->Actors().Hero->SoundStep, -1);
        Press(key);
        Frame();
        EXPECT_FALSE(engine.SoundIsPlaying(game.Game->Actors().Hero->SoundStep)) << key;
    }
}

// Pointer: the game's picture in a window on the fake desktop.
class WindowPointer : public LevelKeys {
protected:
    // With the caption of 20 pixels the picture covers x 100 to 900 and y 70 to 670 of the screen,
    // one screen pixel to one virtual pixel. The cursor sprite is shown here so that CursorAt
    // finds it as the one quad.
    WindowPointer() {
        game.Data.Settings.Windowed = 1;
        windows.captionHeight = 20;
        WindowDesc desc;
        desc.left = 100;
        desc.top = 50;  // the caption 50..70, the picture 70..670
        game.Loop.Window = windows.CreateGameWindow(desc);
        game.SetGameState(gsMainMenu);
        game.MenuMode = 1;
        engine.iSpriteShow(game.Scene.CursorSprite);
    }
    // The centre of the cursor as drawn, in virtual-screen pixels.
    std::pair<float, float> CursorAt() {
        const auto& frame = Render();
        // A frame without exactly one quad gives a point off the screen, which matches no expected
        // position.
        if (frame.size() != 1) return {-1, -1};
        return {frame[0].x + frame[0].w / 2, frame[0].y + frame[0].h / 2};
    }
};

// Game units have their origin at the centre of the picture, x from -16 to 16 and y from -12 to 12
// growing upwards, 25 pixels to a unit. Screen point (300, 520) is (200, 450) in the picture, so x
// is 200 / 25 - 16 = -8 and y is 12 - 450 / 25 = -6.
struct PointerCase {
    const char* name;
    int cursorX, cursorY;  // screen pixels
    bool inside;
    double x, y;  // game units
};

class WindowPointerCase : public WindowPointer, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(WindowPointerCase, IsReadInsideThePictureOnly) {
    const PointerCase& c = GetParam();
    // 99 lies outside the range of game units, so finding it afterwards shows that
    // HandlePointerMove left the last position alone.
    game.LastPointerX = 99;
    game.LastPointerY = 99;
    windows.cursorX = c.cursorX;
    windows.cursorY = c.cursorY;
    const std::optional<PointerPosition> p = ReadPointer(game);
    EXPECT_EQ(p.has_value(), c.inside);
    // Exactly one cursor is meant to be seen: the system's outside the picture, the game's own
    // inside it.
    EXPECT_EQ(windows.systemCursorShown, !c.inside);
    HandlePointerMove(game);
    // Outside the picture the optional is empty and must not be dereferenced by the checks below.
    if (!c.inside) {
        EXPECT_EQ(game.LastPointerX, 99);
        return;
    }
    EXPECT_DOUBLE_EQ(p->x, c.x);
    EXPECT_DOUBLE_EQ(p->y, c.y);
    EXPECT_EQ(game.LastPointerX, static_cast<double>(c.x));
    EXPECT_EQ(game.LastPointerY, static_cast<double>(c.y));
    const auto [sx, sy] = CursorAt();
    // The way back from game units to pixels: (-8, -6) gives (8 * 25, 18 * 25) = (200, 450), the
    // centre of the drawn sprite.
    EXPECT_NEAR(sx, (c.x + 16) * 25, 1e-3);
    EXPECT_NEAR(sy, (12 - c.y) * 25, 1e-3);
}

// The edges belong to the picture: 100 and 900 across and 70 and 670 down are read, while one
// pixel further out on each side is not.
INSTANTIATE_TEST_SUITE_P(Points, WindowPointerCase,
                         ::testing::Values(PointerCase{"Centre", 500, 370, true, 0, 0},
                                           PointerCase{"TopLeftCornerBelowTheCaption", 100, 70, true, -16,
                                                       12},
                                           PointerCase{"BottomRightCorner", 900, 670, true, 16, -12},
                                           PointerCase{"QuarterPoint", 300, 520, true, -8, -6},
                                           PointerCase{"OnTheCaption", 500, 69, false, 0, 0},
                                           PointerCase{"LeftOfTheWindow", 99, 300, false, 0, 0},
                                           PointerCase{"RightOfTheWindow", 901, 300, false, 0, 0},
                                           PointerCase{"BelowTheWindow", 500, 671, false, 0, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(WindowPointer, PixelPointIsTruncated) {
    WindowDesc large;  // 1000 x 750: 0.8 virtual pixels a screen pixel
    large.left = 0;
    large.top = 0;
    large.width = 1000;
    large.height = 750;
    game.Loop.Window = windows.CreateGameWindow(large);
    windows.cursorX = 999;
    // The 20 is the caption height set by the fixture. Below it the point is 749 of 750 rows down,
    // and 749 * 0.8 = 599.2.
    windows.cursorY = 20 + 749;
    const std::optional<PointerPosition> p = ReadPointer(game);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->px, 799);  // 799.2
    EXPECT_EQ(p->py, 599);  // 599.2
}

TEST_F(WindowPointer, AClosedWindowHasNoPointer) {
    windows.DestroyGameWindow(game.Loop.Window);
    // This is the centre of the picture while the window is open, so only the destroyed window can
    // make the read fail.
    windows.cursorX = 500;
    windows.cursorY = 370;
    EXPECT_FALSE(ReadPointer(game));
    EXPECT_TRUE(windows.systemCursorShown);
}

TEST_F(LevelKeys, FullScreenPointerIsTheEngineMouse) {
    game.Data.Settings.Windowed = 0;
    // The engine's mouse is given as fractions of the screen from the top left. 0.75 across is
    // 0.75 * 32 - 16 = 8 units or pixel 600, and 0.25 down is 12 - 0.25 * 24 = 6 units or pixel
    // 150.
    engine.Input().MouseMove(0.75f, 0.25f);
    const std::optional<PointerPosition> p = ReadPointer(game);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 8);
    EXPECT_DOUBLE_EQ(p->y, 6);
    EXPECT_EQ(p->px, 600);
    EXPECT_EQ(p->py, 150);
}

}  // namespace
}  // namespace gw::test
