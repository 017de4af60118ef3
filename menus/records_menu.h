// The high-score panel: one of the three local tables, three tabs to choose
// it, and buttons to clear it or open its world page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "menus/panel_fade.h"
#include "menus/screen.h"
#include "sprites/mesh_button.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class MenuHost;

class TRecordsMenu final : public Screen {
public:
    explicit TRecordsMenu(MenuHost& host) : host_(host) {}

    void Construct();
    void CreateResources();
    void Open();
    void Close();
    void Show() override { Open(); }
    void Hide() override { Close(); }
    void Leave();
    void Update();
    // Along the tabs when on them (wrapping), else between the two buttons.
    void MoveFocus(bool right);
    void AskClear();
    void OpenWorldPage();
    // The world high-score page of the shown table.
    std::string WorldPageLink() const;

    // Input in gsRecords.
    void Keys() override;
    void Hover(const PointerPosition& p) override;
    void Click(const PointerPosition& p) override;

    bool Shown() const { return Panel.Shown; }

    std::uint8_t Focus = 1;  // 1 clear, 2 world page
    std::uint8_t Table = 1;  // the shown table, 1..3
    bool OnTabs = false;
    PanelFade Panel;

    TMeshSprite Background;
    TMeshSprite Caption;
    TMeshButton ClearButton;
    TMeshButton WorldButton;
    std::array<TMeshButton, 3> Tabs;  // table 1..3 at index 0..2

private:
    void ApplyFade();
    void UpdateGlows();
    void PrintTable();

    MenuHost& host_;
};

}  // namespace gw
