#include <cstdlib>
#include <limits>

#include "menus/menus.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/screen_table.h"

namespace gw {

namespace {

std::optional<PointerPosition> WindowPointer(GameContext& game) {
    WindowSystem& ws = game.windows;
    int cx = 0, cy = 0, left = 0, top = 0, right = 0, bottom = 0;
    const bool known = ws.CursorPosition(cx, cy) && ws.WindowRect(game.Loop.Window, left, top, right, bottom);
    top += ws.CaptionHeight();  // the picture begins below the caption
    const int width = std::abs(right - left), height = std::abs(bottom - top);
    // A window of no size has no picture to point at.
    if (!known || width == 0 || height == 0 || cx < left || cx > right || cy < top || cy > bottom) {
        ws.ShowSystemCursor(true);
        return std::nullopt;
    }
    PointerPosition p;
    p.x = double(cx - left) / width * 32 - 16;
    p.y = 12 - double(cy - top) / height * 24;
    return p;
}

PointerPosition FullScreenPointer(const GameContext& game) {
    PointerPosition p;
    p.x = double(game.engine.iMouseX()) * 32 - 16;
    p.y = 12 - double(game.engine.iMouseY()) * 24;
    return p;
}

// The main menu's buttons answer the pointer while the menus own the
// display, except under its own two dialogs.
bool MainMenuTakesPointer(const GameContext& game) {
    return game.MenuMode == 1 && game.GameState != gsConfirmExitGame &&
           game.GameState != gsConfirmClearRecords;
}

// The screen of the state, when it answers the pointer. The main menu
// answers besides, while the menus own the display.
template <typename Action>
void ToActiveScreen(GameContext& game, Action&& action) {
    const StateScreen owner = ScreenOf(game, game.GameState);
    if (owner.screen && owner.takes == StateScreen::kKeysAndPointer) action(*owner.screen);
}

}  // namespace

std::optional<PointerPosition> ReadPointer(GameContext& game) {
    std::optional<PointerPosition> p =
        game.Data.Settings.Windowed != 0 ? WindowPointer(game) : FullScreenPointer(game);
    if (!p) return p;
    const TFloat2 at{static_cast<float>(p->x), static_cast<float>(p->y)};
    game.engine.iSpriteLocationSet(game.Scene.CursorSprite, &at);
    if (game.Data.Settings.Windowed != 0) game.windows.ShowSystemCursor(false);
    p->px = static_cast<std::int32_t>((p->x + 16) / 32 * 800);
    p->py = static_cast<std::int32_t>((12 - p->y) / 24 * 600);
    return p;
}

void ForgetPointer(GameContext& game) {
    game.LastPointerX = game.LastPointerY = std::numeric_limits<double>::quiet_NaN();
}

void HandlePointerMove(GameContext& game) {
    const std::optional<PointerPosition> p = ReadPointer(game);
    if (!p) return;
    // A pointer that stays put hovers nothing, so the keys keep the focus.
    if (game.Menus && (p->x != game.LastPointerX || p->y != game.LastPointerY)) {
        if (MainMenuTakesPointer(game)) game.Menus->MainMenu.Hover(*p);
        ToActiveScreen(game, [&](auto& screen) { screen.Hover(*p); });
    }
    game.LastPointerX = p->x;
    game.LastPointerY = p->y;
}

void HandleClick(GameContext& game) {
    const std::optional<PointerPosition> p = ReadPointer(game);
    if (!game.engine.iMouseButtonClick(0) || !p || !game.Menus) return;
    if (MainMenuTakesPointer(game)) game.Menus->MainMenu.Click(*p);
    // The state again: an entry just clicked may have opened another screen.
    ToActiveScreen(game, [&](auto& screen) { screen.Click(*p); });
}

}  // namespace gw
