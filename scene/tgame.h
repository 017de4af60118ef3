// The one game object: counters, the hero, the level's actors, the HUD and
// the level's lifecycle.
#pragma once

#include <cstdint>

namespace gw {

class GameContext;

class TGame {
public:
    explicit TGame(GameContext& context);
    ~TGame();

    void Update();      // one frame of play
    void StartLevel();  // builds and starts the level the counters name
    void DrawHud();     // the HUD of a running level

    bool GameOver = false;

private:
    GameContext& context_;
};

}  // namespace gw
