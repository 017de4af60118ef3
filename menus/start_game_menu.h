// The start-game panel: pick one of the three difficulty types and start.
#pragma once

#include <array>
#include <cstdint>

#include "menus/panel_fade.h"
#include "sprites/mesh_button.h"

namespace gw {

class GameContext;
struct PointerPosition;

class TStartGameMenu {
public:
    static constexpr std::uint8_t kStart = 4;  // the Choice of the start button

    explicit TStartGameMenu(GameContext& game) : game_(game) {}

    void Construct();
    void CreateResources();
    void Open();
    void Close();
    void Leave();
    void MoveChoice(bool down);
    void Update();
    // Hides the menus and has the next frame build the first level.
    void StartGame();

    // Input in gsStartGameMenu.
    void Keys();
    void Hover(const PointerPosition& p);
    void Click(const PointerPosition& p);

    bool Shown() const { return Panel.Shown; }

    std::uint8_t Choice = kStart;  // 1..3 a difficulty button, 4 start
    bool Choosing = false;
    PanelFade Panel;
    TMeshSprite Background, Title, Caption, Footing;
    std::array<TMeshButton, 4> Difficulty;  // 1..3
    TMeshButton StartButton;

private:
    GameContext& game_;
};

}  // namespace gw
