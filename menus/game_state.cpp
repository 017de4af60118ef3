/*
 * Turns the state byte into a name and sorts states into groups that screens test together. The
 * functions take a raw byte and keep nothing between calls, so a value outside the enumeration is
 * acceptable: it is named unknown and belongs to no group. Groups can overlap, since a dialog may
 * be open over a level.
 */
#include "menus/game_state.h"

namespace gw {

const char* GameStateName(std::uint8_t state) {
    switch (state) {
        case gsStartGameMenu:
            return "gsStartGameMenu";
        case gsPlaying:
            return "gsPlaying";
        case gsMainMenu:
            return "gsMainMenu";
        case gsOptions:
            return "gsOptions";
        case gsHelp:
            return "gsHelp";
        case gsOptionsCountry:
            return "gsOptionsCountry";
        case gsBossKeyCapture:
            return "gsBossKeyCapture";
        case gsConfirmExitGame:
            return "gsConfirmExitGame";
        case gsRecords:
            return "gsRecords";
        case gsConfirmClearRecords:
            return "gsConfirmClearRecords";
        case gsPaused:
            return "gsPaused";
        case gsConfirmExitToMenu:
            return "gsConfirmExitToMenu";
        case gsNextLevel:
            return "gsNextLevel";
        case gsNameEntry:
            return "gsNameEntry";
        case gsNameEntryName:
            return "gsNameEntryName";
        case gsNameEntryCountry:
            return "gsNameEntryCountry";
        case gsConfirmSendResult:
            return "gsConfirmSendResult";
        case gsSending:
            return "gsSending";
        case gsConnectFailed:
            return "gsConnectFailed";
        // The enumeration has gaps, so 2 or 6, for example, ends here.
        default:
            return "unknown";
    }
}

bool IsLevelState(std::uint8_t state) {
    return state == gsPlaying || state == gsPaused || state == gsConfirmExitToMenu;
}

// gsConfirmExitToMenu is also a level state: 15 passes both this test and IsLevelState, so code
// that branches on both must mind which it asks first.
bool IsDialogState(std::uint8_t state) {
    return state == gsConfirmExitGame || state == gsConfirmClearRecords || state == gsConfirmExitToMenu ||
           state == gsConfirmSendResult || state == gsConnectFailed;
}

bool IsNameEntryState(std::uint8_t state) {
    return state == gsNameEntry || state == gsNameEntryName || state == gsNameEntryCountry;
}

bool IsOptionsState(std::uint8_t state) {
    return state == gsOptions || state == gsOptionsCountry || state == gsBossKeyCapture;
}

}  // namespace gw
