// The two screens of a level on screen: in play and paused. They take keys
// only; the level's own quads need no showing or reopening of theirs.
#pragma once

#include "menus/screen.h"

namespace gw {

class GameContext;

class PlayScreen final : public Screen {
public:
    explicit PlayScreen(GameContext& game) : game_(game) {}
    void Keys() override;  // Escape asks "Exit To Menu?", Pause or P pauses
    void Show() override {}
    void Hide() override {}

private:
    GameContext& game_;
};

class PauseScreen final : public Screen {
public:
    explicit PauseScreen(GameContext& game) : game_(game) {}
    void Keys() override;  // Pause or P resumes, Escape asks "Exit To Menu?"
    void Show() override {}
    void Hide() override {}

private:
    GameContext& game_;
};

}  // namespace gw
