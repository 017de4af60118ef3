#include "scene/screen_table.h"

#include "menus/menus.h"
#include "scene/game_context.h"

namespace gw {

StateScreen ScreenOf(GameContext& game, TGameState state) {
    TMenus* menus = game.Menus.get();
    // A menu's screen, once the menus are made.
    const auto menu = [&](auto member) -> Screen* { return menus ? &(menus->*member) : nullptr; };
    using S = StateScreen;
    if (state == gsPlaying) return {&game.Play, S::kKeys, &ScreenUpdates::GameUpdate};
    if (state == gsPaused) return {&game.Pause, S::kKeys, nullptr};
    // The main menu's pointer follows its own rule: it answers whenever the
    // menus own the display (see input_pointer.cpp).
    if (state == gsMainMenu) return {menu(&TMenus::MainMenu), S::kKeys, nullptr};
    if (state == gsStartGameMenu) return {menu(&TMenus::StartGameMenu), S::kKeysAndPointer, nullptr};
    if (IsOptionsState(state)) return {menu(&TMenus::OptMenu), S::kKeysAndPointer, nullptr};
    if (state == gsHelp) return {menu(&TMenus::HelpMenu), S::kKeysAndPointer, &ScreenUpdates::HelpMenuUpdate};
    if (IsDialogState(state))
        return {menu(&TMenus::ExitMenu), S::kKeysAndPointer, &ScreenUpdates::ExitMenuDrawQuestion};
    // "Please wait..." is the dialog without answers.
    if (state == gsSending)
        return {menu(&TMenus::ExitMenu), S::kNothing, &ScreenUpdates::ExitMenuDrawQuestion};
    if (state == gsRecords)
        return {menu(&TMenus::RecordsMenu), S::kKeysAndPointer, &ScreenUpdates::RecordsMenuUpdate};
    if (IsNameEntryState(state))
        return {menu(&TMenus::RecordInputMenu), S::kKeysAndPointer, &ScreenUpdates::RecordInputMenuUpdate};
    return {};  // gsNextLevel: the frame dispatch builds the level
}

}  // namespace gw
