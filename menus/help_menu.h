// The help panel: five pictures, paged with a back and a next button; the
// pages wrap around.
#pragma once

#include <array>
#include <cstdint>

#include "menus/panel_fade.h"
#include "menus/screen.h"
#include "sprites/mesh_button.h"

namespace gw {

class MenuHost;

class THelpMenu final : public Screen {
public:
    enum Button : std::uint8_t { kPrevious = 1, kNext = 2 };

    explicit THelpMenu(MenuHost& host) : host_(host) {}

    void Construct();
    void CreateResources();
    void Open();
    void Close();
    void Show() override { Open(); }
    void Hide() override { Close(); }
    void Reopen() override;  // on the page that was up, not the first
    void Leave();
    void TurnPage(bool next);
    void MoveFocus(bool right);
    void Update();

    // Input in gsHelp.
    void Keys() override;
    void Hover(const PointerPosition& p) override;
    void Click(const PointerPosition& p) override;

    bool Shown() const { return Panel.Shown; }

    std::uint8_t Focus = kPrevious;
    std::uint8_t Page = 1;  // 1..5
    PanelFade Panel;
    TMeshSprite Background, Title;
    std::array<TMeshSprite, 6> Pages;  // 1..5
    TMeshButton PreviousButton, NextButton;

private:
    void ShowOnly(std::uint8_t page);
    MenuHost& host_;
};

}  // namespace gw
