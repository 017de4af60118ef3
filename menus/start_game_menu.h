// The start-game panel: pick one of the three difficulty types and start.
#pragma once

#include <array>
#include <cstdint>

#include "menus/panel_fade.h"
#include "menus/screen.h"
#include "sprites/mesh_button.h"

namespace gw {

class MenuHost;

class TStartGameMenu final : public Screen {
public:
    static constexpr std::uint8_t kStart = 4;  // the Choice of the start button

    explicit TStartGameMenu(MenuHost& host) : host_(host) {}

    void Construct();
    void CreateResources();
    void Open();
    void Close();
    void Show() override { Open(); }
    void Hide() override { Close(); }
    void Leave();
    void MoveChoice(bool down);
    void Update();
    // Hides the menus and has the next frame build the first level.
    void StartGame();

    // Input in gsStartGameMenu.
    void Keys() override;
    void Hover(const PointerPosition& p) override;
    void Click(const PointerPosition& p) override;

    bool Shown() const { return Panel.Shown; }

    std::uint8_t Choice = kStart;  // 1..3 a difficulty button, 4 start
    bool Choosing = false;
    PanelFade Panel;
    TMeshSprite Background, Title, Caption, Footing;
    std::array<TMeshButton, 4> Difficulty;  // 1..3
    TMeshButton StartButton;

private:
    MenuHost& host_;
};

}  // namespace gw
