// The main menu: eight glowing buttons, six down the right edge and two at
// the top. It stays behind the other panels, and its entries stay active
// while they are open, so choosing an entry also switches between panels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "menus/game_state.h"
#include "menus/screen.h"
#include "sprites/mesh_button.h"

namespace gw {

class MenuHost;

class TMainMenu final : public Screen {
public:
    enum Entry : std::uint8_t {
        kStartGame = 1,
        kHelp,
        kOptions,
        kRecords,
        kWebSite,
        kExit,
        kTellAFriend,
        kSubscribe,
    };

    explicit TMainMenu(MenuHost& host) : host_(host) {}

    void Construct();
    void CreateResources();
    void ShowButtons();
    void HideButtons();
    void Show() override { ShowButtons(); }
    void Hide() override { HideButtons(); }
    // Its buttons are brought back with the menus' other quads.
    void Reopen() override {}
    void Update();
    void MoveFocus(bool up);

    // Keys in gsMainMenu; the pointer while the menus own the display.
    void Keys() override;
    void Hover(const PointerPosition& p) override;
    void Click(const PointerPosition& p) override;

    // The entries' operations.
    void Activate(std::uint8_t entry);
    void MenuStartGame();
    void MenuHelp();
    void MenuOptions();
    void MenuRecords();
    void MenuWebSite();
    void MenuExit();
    void MenuTellAFriend();
    void MenuSubscribe();

    std::uint8_t Focus = kStartGame;
    std::array<TMeshButton, 9> Buttons;  // by entry, 1..8

private:
    // Opens the entry's own screen, or closes it when it is open, then
    // closes the three others that are open, in the order given.
    template <typename Panel, typename... Others>
    void ScreenEntry(Panel& screen, TGameState state, Others&... others) {
        HideButtons();
        ShowButtons();
        if (screen.Shown()) {
            screen.Close();
            SetState(gsMainMenu);
        } else {
            screen.Open();
            SetState(state);
        }
        ((others.Shown() ? others.Close() : void()), ...);
        ClickSound();
    }
    void SetState(TGameState state);
    void ClickSound();
    void OpenLink(const std::string& url);
    MenuHost& host_;
};

}  // namespace gw
