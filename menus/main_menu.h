// The main menu: eight glowing buttons, six down the right edge and two at
// the top. It stays behind the other panels, and its entries stay active
// while they are open, so choosing an entry also switches between panels.
#pragma once

#include "sprites/mesh_button.h"

#include <array>
#include <cstdint>

namespace gw {

class GameContext;
struct PointerPosition;

class TMainMenu {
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

    explicit TMainMenu(GameContext& game) : game_(game) {}

    void Construct();
    void CreateResources();
    void ShowButtons();
    void HideButtons();
    void Update();
    void MoveFocus(bool up);

    // Keys in gsMainMenu; the pointer while the menus own the display.
    void Keys();
    void Hover(const PointerPosition& p);
    void Click(const PointerPosition& p);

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
    void OpenLink(const std::string& url);
    GameContext& game_;
};

}  // namespace gw
