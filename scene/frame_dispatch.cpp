#include "scene/frame_clock.h"
#include "scene/frame_light.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/screen_table.h"
#include "scene/send_result.h"
#include "scene/tgame.h"

namespace gw {

namespace {

void PrintPause(GameContext& game) {
    Engine& e = game.engine;
    const TFloat2 position{2.0f, 0.0f}, scale{2.0f, 2.0f};
    e.iPrintColorSet(0.65f, 0.2f, 0.6f, 1.0f);
    e.iPrintCentered("P A U S E", &position, &scale, 1.0f, game.Scene.TextFont, 0);
    e.iPrintColorSet(1, 1, 1, 1);
}

}  // namespace

// Every step reads the state afresh: a step may change it for the next.
void FrameDispatch(GameContext& game) {
    ScreenUpdates& screens = *game.Screens;
    const auto state = [&] { return game.GameState; };

    MeasureFrameTime(game);
    TakeSubmissionOutcome(game);
    if (MenuLightFade(game)) return;  // the menus take no input while they fade in

    HandleKeyboard(game);
    HandlePointerMove(game);
    HandleClick(game);

    // The per-frame work of the state's screen. Only play changes the state
    // here, to states whose screens come earlier in a frame or not at all.
    if (const auto frame = ScreenOf(game, state()).frame) (screens.*frame)(game);
    LevelLightFade(game);
    if (state() == gsNextLevel) {
        screens.GameStartLevel(game);
        game.SetGameState(gsPlaying);
    }
    PulseMenuDecorations(game);

    // Each screen fades and glows by itself, open or not. Help and Records,
    // when open, were updated above as well, so their fades and glows step
    // twice a frame: that is the pace these two screens have always had, and
    // it is kept on purpose.
    screens.OptMenuUpdate(game);
    screens.HelpMenuUpdate(game);
    screens.MainMenuUpdate(game);
    screens.RecordsMenuUpdate(game);
    screens.StartGameMenuUpdate(game);

    if (IsDialogState(state())) screens.ExitMenuUpdate(game);
    if (state() == gsPaused) PrintPause(game);
    if (IsLevelState(state()) && !(game.Game && game.Game->State().Phase == LevelPhase::GameOver))
        screens.GameDrawHud(game);
}

}  // namespace gw
