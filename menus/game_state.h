// The one byte that says which screen owns input and the frame.
#pragma once

#include <cstdint>

namespace gw {

enum TGameState : std::uint8_t {
    gsStartGameMenu = 1,
    gsPlaying = 3,
    gsMainMenu = 4,
    gsOptions = 5,
    gsHelp = 7,
    gsOptionsCountry = 8,
    gsBossKeyCapture = 9,
    gsConfirmExitGame = 10,
    gsRecords = 11,
    gsConfirmClearRecords = 12,
    gsPaused = 13,
    gsConfirmExitToMenu = 15,
    gsNextLevel = 16,
    gsNameEntry = 18,
    gsNameEntryName = 19,
    gsNameEntryCountry = 20,
    gsConfirmSendResult = 23,
    gsSending = 25,
    gsConnectFailed = 26,
};

const char* GameStateName(std::uint8_t state);

// Groups of states that several screens test together.
// A level is on screen: running, paused, or under "Exit To Menu?".
bool IsLevelState(std::uint8_t state);
// One of the five yes/no dialogs.
bool IsDialogState(std::uint8_t state);
// The name entry with any of its three focuses.
bool IsNameEntryState(std::uint8_t state);
// The options panel with any of its three modes.
bool IsOptionsState(std::uint8_t state);

}  // namespace gw
