// The one yes/no dialog: its question and the effect of each answer depend on
// the game state it is open in.
#pragma once

#include <cstdint>

#include "menus/screen.h"
#include "sprites/mesh_button.h"

namespace gw {

class MenuHost;

class TExitMenu final : public Screen {
public:
    enum Answer : std::uint8_t { kYes = 1, kNo = 2 };

    explicit TExitMenu(MenuHost& host) : host_(host) {}

    void Construct();
    void CreateResources();
    void Show() override;
    // Leaving a send-result question also takes the level off the screen.
    void Hide() override;
    void ToggleAnswer();
    void Update();
    void DrawQuestion();

    // Input in the five states that take an answer.
    void Keys() override;
    void Hover(const PointerPosition& p) override;
    void Click(const PointerPosition& p) override;

    // The answers of the state the dialog is open in.
    void Yes();
    void No();

    std::uint8_t Answer = kYes;
    TMeshSprite Panel;
    TMeshButton YesButton, NoButton;

private:
    MenuHost& host_;
};

// The answers, by question.
void ExitGameYes(MenuHost& game);
void ExitGameNo(MenuHost& game);
void ExitToMenuYes(MenuHost& game);
void ExitToMenuNo(MenuHost& game);
void ClearRecordsYes(MenuHost& game);
void ClearRecordsNo(MenuHost& game);

}  // namespace gw
