// The per-frame work of the screens, as the frame dispatch calls it. Each
// call reaches its menu or TGame once the first scene construction has made
// them; tests override the calls to see the order of a frame.
#pragma once

namespace gw {

class GameContext;

class ScreenUpdates {
public:
    virtual ~ScreenUpdates() = default;

    virtual void HelpMenuUpdate(GameContext& game);
    virtual void ExitMenuShow(GameContext& game);
    virtual void ExitMenuDrawQuestion(GameContext& game);
    virtual void ExitMenuUpdate(GameContext& game);
    virtual void RecordsMenuUpdate(GameContext& game);
    virtual void RecordInputMenuUpdate(GameContext& game);
    virtual void OptMenuUpdate(GameContext& game);
    virtual void MainMenuUpdate(GameContext& game);
    virtual void StartGameMenuUpdate(GameContext& game);

    virtual void GameUpdate(GameContext& game);
    virtual void GameStartLevel(GameContext& game);
    virtual void GameDrawHud(GameContext& game);
};

}  // namespace gw
