// The per-frame work of the screens, as the frame dispatch and the input
// handlers call it. The menus plug in by overriding the calls they answer;
// what nobody answers does nothing. The game's own calls reach TGame when
// there is one. Tests override every call to see the order of a frame.
#pragma once

namespace gw {

class GameContext;

class ScreenUpdates {
public:
    virtual ~ScreenUpdates() = default;

    virtual void HelpMenuUpdate(GameContext&) {}
    virtual void ExitMenuShow(GameContext&) {}
    virtual void ExitMenuDrawQuestion(GameContext&) {}
    virtual void ExitMenuUpdate(GameContext&) {}
    virtual void RecordsMenuUpdate(GameContext&) {}
    virtual void RecordInputMenuUpdate(GameContext&) {}
    virtual void OptMenuUpdate(GameContext&) {}
    virtual void MainMenuUpdate(GameContext&) {}
    virtual void StartGameMenuUpdate(GameContext&) {}

    virtual void GameUpdate(GameContext& game);
    virtual void GameStartLevel(GameContext& game);
    virtual void GameDrawHud(GameContext& game);
};

}  // namespace gw
