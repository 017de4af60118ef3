/*
 * Follows the scene's brightness and the menu decorations' pulse frame by frame. SceneBrightness
 * is a whole number of hundredths of the light colour, and BrightnessRising gives the direction in
 * which each frame moves it. The tests run exact numbers of frames, because step sizes, start
 * values and stopping points together decide the count. They also check what a frame leaves out
 * meanwhile: screens and pointer during the menu fade, the level's update during a pause, the
 * pulse during a game.
 */
#include <cmath>
#include <numbers>

#include "engine/core/font_format.h"
#include "scene/input_dispatch.h"
#include "sprites/mesh_sprite.h"
#include "tests/dispatch/dispatch_fixture.h"

namespace gw::test {
namespace {

// As scene construction leaves it: the menus in darkness, about to brighten.
class MenuFadeIn : public DispatchTest {
protected:
    MenuFadeIn() {
        game.SceneBrightness = 1;
        game.BrightnessRising = 1;
    }
};

TEST_F(MenuFadeIn, TakesOneHundredFortyNineFramesWithInputIgnored) {
    // This position is (-8, -6) in game units. It waits unread through the whole fade and turns up
    // in LastPointerX and LastPointerY in the first frame after it.
    engine.Input().MouseMove(0.25f, 0.75f);
    Press(kKeyEnter);
    Frame();
    EXPECT_EQ(game.SceneBrightness, 2);
    EXPECT_FLOAT_EQ(game.LightColour.r, 0.02f);
    Render();
    EXPECT_FLOAT_EQ(devices.render->lightR, 0.02f);

    // Up to 100 the step is one a frame: 2 + 98 = 100.
    Frames(98);
    EXPECT_EQ(game.SceneBrightness, 100);
    Frame();  // past 100 the light grows by two
    EXPECT_EQ(game.SceneBrightness, 102);
    // 102 + 49 * 2 = 200, where the fade ends. The frames so far are 1 + 98 + 1 + 49 = 149.
    Frames(49);
    EXPECT_EQ(game.SceneBrightness, 200);
    EXPECT_FLOAT_EQ(game.LightColour.r, 2.0f);
    // 149 frames: no screen ran and the pointer was never read.
    EXPECT_TRUE(screens->calls.empty());
    EXPECT_EQ(game.LastPointerX, 0);
    EXPECT_EQ(game.LastPointerY, 0);

    // The first frame after the fade leaves the light at 200 and runs the screens and the pointer
    // again.
    Frame();
    EXPECT_EQ(game.SceneBrightness, 200);
    EXPECT_FALSE(screens->calls.empty());
    EXPECT_EQ(game.LastPointerX, -8);
    EXPECT_EQ(game.LastPointerY, -6);
}

TEST_F(MenuFadeIn, DoesNotRunOverALevel) {
    for (TGameState state : {gsPlaying, gsPaused, gsConfirmExitToMenu}) {
        game.SetGameState(state);
        game.SceneBrightness = 1;
        // A step of the menu fade would take 1 to 2, so an unchanged 1 shows that it did not run
        // in this state.
        Frame();
        EXPECT_EQ(game.SceneBrightness, 1) << GameStateName(state);
    }
}

class PausedLevel : public DispatchTest {
protected:
    PausedLevel() {
        game.SetGameState(gsPlaying);
        game.MenuMode = 0;
        game.Scene.GameMusic = MakeSound("musgame.wav");
        engine.iSoundPlayNow(game.Scene.GameMusic, -1);
        // Printing without a font adds no text, so the pause text needs this one to be seen at
        // all.
        WriteData("font.wid", MakeTinyFont());
        game.Scene.TextFont = engine.iFontCreate("data/font.wid", 0);
    }
};

TEST_F(PausedLevel, DarkensFrom129To49InFortyFramesAndStopsTheLevel) {
    // One frame of normal play brings the update count to 1. The same count at the end proves that
    // no paused frame updated the level.
    Frame();
    ASSERT_EQ(screens->Count("TGame.Update"), 1);
    Press(kKeyP);
    Frame();
    EXPECT_EQ(game.GameState, gsPaused);
    EXPECT_EQ(game.BrightnessRising, 0);
    EXPECT_EQ(game.SceneBrightness, 127);  // set to 129, then this frame's step
    // 127 - 39 * 2 = 49, which makes 40 frames with the first: (129 - 49) / 2.
    Frames(39);
    EXPECT_EQ(game.SceneBrightness, 49);
    Frames(9);
    Render();  // the texts printed so far are gone
    Frame();
    EXPECT_EQ(game.SceneBrightness, 49);
    EXPECT_FLOAT_EQ(game.LightColour.r, 0.49f);
    EXPECT_EQ(screens->Count("TGame.Update"), 1);
    // The HUD is drawn in paused frames too: 1 before the pause, then 1 + 39 + 9 + 1.
    EXPECT_EQ(screens->Count("TGame.DrawHud"), 51);
    EXPECT_EQ(game.PulsePhase, 0);  // the menus' pulse rests during a game
    EXPECT_EQ(engine.PrintedTexts(), std::vector<std::string>{"P A U S E"});
    const TFloat2 at{0, 0}, scale{1, 1};
    engine.iPrint("x", &at, &scale, 0, game.Scene.TextFont);  // the next text is white again
    const auto& glyphs = Render();
    // The pause text has nine characters, and its spaces count as glyphs here, so the added x is
    // the tenth quad, at index 9. Its white shows that the pause colour does not leak into later
    // text.
    ASSERT_EQ(glyphs.size(), 10u);
    EXPECT_FLOAT_EQ(glyphs[9].r, 1.0f);
    EXPECT_FLOAT_EQ(glyphs[9].b, 1.0f);
    EXPECT_FLOAT_EQ(glyphs[0].r, 0.65f);
    EXPECT_FLOAT_EQ(glyphs[0].g, 0.2f);
    EXPECT_FLOAT_EQ(glyphs[0].b, 0.6f);
}

TEST_F(PausedLevel, ResumingBrightensFrom51To201) {
    Press(kKeyPause);
    // Forty frames reach 49 and the other five stay there, so the resume below starts from a
    // finished darkening.
    Frames(45);
    ASSERT_EQ(game.SceneBrightness, 49);
    Press(kKeyPause);
    Frame();
    EXPECT_EQ(game.GameState, gsPlaying);
    EXPECT_EQ(game.BrightnessRising, 1);
    // From the full dark the light starts at 51 and takes this frame's step of two.
    EXPECT_EQ(game.SceneBrightness, 53);
    // 53 + 74 * 2 = 201, the stopping point in a level; the menu fade stops at 200.
    Frames(74);
    EXPECT_EQ(game.SceneBrightness, 201);
    Frames(2);
    // Drawing clears the printed texts, so the check after the next frame sees only what that
    // frame printed.
    Render();
    Frame();
    EXPECT_EQ(game.SceneBrightness, 201);
    // The 45 paused frames add nothing. The resuming frame already updates the level: 1 + 74 + 2 +
    // 1 = 78.
    EXPECT_EQ(screens->Count("TGame.Update"), 78);
    EXPECT_TRUE(engine.PrintedTexts().empty());
}

TEST_F(PausedLevel, ResumingEarlyKeepsTheLightWhereItWas) {
    Press(kKeyP);
    Frames(5);  // 129 - 2 x 5
    ASSERT_EQ(game.SceneBrightness, 119);
    Press(kKeyP);
    Frame();
    // 119 + 2: with the darkening unfinished the light turns round where it is, without the start
    // at 51.
    EXPECT_EQ(game.SceneBrightness, 121);
}

TEST_F(PausedLevel, EscapeFromThePauseOpensTheDialogAndBrightens) {
    Press(kKeyP);
    Frames(45);
    Press(kKeyEscape);
    Frame();
    EXPECT_EQ(game.GameState, gsConfirmExitToMenu);
    EXPECT_EQ(screens->Count("TExitMenu.Show"), 1);
    // Leaving the full dark through the dialog brightens as resuming does: 51, then a step of two.
    EXPECT_EQ(game.SceneBrightness, 53);
    EXPECT_EQ(game.BrightnessRising, 1);
}

// The three decorations glow in turn, a third of a turn apart.
struct PulseCase {
    const char* name;
    double startPhase;
    std::uint8_t menuMode;
    double phase;  // after one frame
};

class MenuPulse : public DispatchTest, public ::testing::WithParamInterface<PulseCase> {
protected:
    // The three widths differ (115, 304 and 212), which lets AlphaOfWidth tell the decorations
    // apart in a drawn frame. Each takes its own picture from the pack, by index 0, 1 or 2.
    MenuPulse() {
        WriteData("Background.dat", MakePack({MakePng(2, 2), MakePng(2, 2), MakePng(2, 2)}));
        const char* pack = "data\\Background.dat";
        game.Scene.MenuPulse1 =
            TMeshSprite::CreateFromPack(engine, paths, pack, 0, 1000007, 115, 100, -12, 509, 2, false);
        game.Scene.MenuPulse2 =
            TMeshSprite::CreateFromPack(engine, paths, pack, 1, 1001444, 304, 92, 53, 503, 2, false);
        game.Scene.MenuPulse3 =
            TMeshSprite::CreateFromPack(engine, paths, pack, 2, 1001445, 212, 47, 82, 553, 2, false);
        game.Scene.MenuPulse1.Show();
        game.Scene.MenuPulse2.Show();
        game.Scene.MenuPulse3.Show();
    }
    // The drawn opacity of the decoration of this width; 0 when not drawn.
    float AlphaOfWidth(const std::vector<QuadDraw>& frame, float width) {
        for (const QuadDraw& q : frame)
            if (std::abs(q.w - width) < 0.01f) return q.alpha;
        return 0;
    }
};

TEST_P(MenuPulse, StepsThePhaseAndTheThreeOpacities) {
    const PulseCase& c = GetParam();
    game.MenuMode = c.menuMode;
    game.PulsePhase = c.startPhase;
    Frame();
    EXPECT_NEAR(static_cast<double>(game.PulsePhase), static_cast<double>(c.phase), 1e-15);
    // Outside menu mode 1 the case checks only that the phase stayed where it was.
    if (c.menuMode != 1) return;
    const double pi = std::numbers::pi;
    const double p = static_cast<double>(c.phase);
    // The engine draws what is above zero; the rest does not show.
    const auto shown = [](double a) { return a > 0 ? static_cast<float>(a) : 0.0f; };
    const auto& frame = Render();
    // At phase 0.02 the first has an opacity of about 0.02 and the third about 0.86, while the
    // second's sine is negative and it is not drawn.
    EXPECT_NEAR(AlphaOfWidth(frame, 115), shown(std::sin(p)), 1e-6);
    EXPECT_NEAR(AlphaOfWidth(frame, 304), shown(std::sin(p + 4 * pi / 3)), 1e-6);
    EXPECT_NEAR(AlphaOfWidth(frame, 212), shown(std::sin(p + 2 * pi / 3)), 1e-6);
}

constexpr double kTwoPi = 2 * std::numbers::pi_v<double>;

// A step adds 0.02. From 0.01 below a full turn it would pass the turn, and the phase becomes 0
// rather than the 0.01 left over. From 0.03 below it stays short of the turn and is kept.
INSTANTIATE_TEST_SUITE_P(Phases, MenuPulse,
                         ::testing::Values(PulseCase{"FirstStep", 0, 1, 0.02},
                                           PulseCase{"QuarterTurn", std::numbers::pi_v<double> / 2, 1,
                                                     std::numbers::pi_v<double> / 2 + 0.02},
                                           PulseCase{"SecondDecorationsTurn", 1.5, 1, 1.52},
                                           PulseCase{"PastAFullTurnStartsAgain", kTwoPi - 0.01, 1, 0},
                                           PulseCase{"JustBelowAFullTurnGoesOn", kTwoPi - 0.03, 1,
                                                     kTwoPi - 0.01},
                                           PulseCase{"RestsWhileAGameIsOn", 1.0, 0, 1.0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace gw::test
