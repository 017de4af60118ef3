/*
 * Runs the panel that picks a difficulty and starts the first level. CreateResources makes the
 * quads at alpha 0, Open and Close drive the fade, and Update copies its alpha to the quads and
 * sets the glows. Keys and Hover move a provisional Choice, with Choosing telling whether the
 * player is among the difficulties. Enter or a click stores the pick in DifficultyType, which is
 * the value StartGame reads.
 */
#include "menus/start_game_menu.h"

#include "menus/form_pictures.h"
#include "menus/menu_host.h"
#include "menus/menus.h"
#include "platform/keyboard_key.h"
#include "sprites/draw_priority.h"

namespace gw {

namespace {

struct ButtonPlace {
    FormButtonPictures pictures;
    float y;
};

// Difficulty 1..3 and the start button (index 4); all 200 x 100 at x 135.
constexpr std::array<ButtonPlace, 5> kButtons = {{
    {},
    {kEasyButton, 200},
    {kNormalButton, 260},
    {kHardButton, 320},
    {kPlayButton, 400},
}};

}  // namespace

void TStartGameMenu::Construct() {
    CreateResources();
    Choice = kStart;
    Choosing = false;
}

void TStartGameMenu::CreateResources() {
    // The fade state is replaced together with the quads: these are made at alpha 0, so an old
    // state that counted the panel as open would no longer match them.
    Panel = PanelFade{};
    const auto quad = [&](FormPicture picture, float x, float y, float w, float h, int priority) {
        TMeshSprite s = FormQuad(host_, picture, x, y, w, h, priority);
        s.SetAlpha(0);
        s.Show();
        return s;
    };
    Background = quad(kPlainPanel, -20, 120, 500, 400, kPriorityPanel);
    Title = quad(kStartHeading, 420, 100, 400, 100, kPriorityPanelPart);
    Caption = quad(kChooseCaption, 20, 130, 400, 100, kPriorityPanelPart);
    Footing = quad(kStartFooting, 10, 310, 450, 200, kPriorityPanelPart);
    const auto button = [&](std::size_t i) {
        const ButtonPlace& b = kButtons[i];
        TMeshButton made = FormButton(host_, b.pictures, 135, b.y, 200, 100, kPriorityPanelPart);
        made.Show();
        made.SetBaseAlpha(0);
        made.SetMargins(40, 30);
        return made;
    };
    StartButton = button(kStart);
    // Index 0 stays unused, so a difficulty type is also its button's index.
    for (std::size_t i = 1; i <= 3; ++i) Difficulty[i] = button(i);
}

void TStartGameMenu::Open() {
    Panel.Open();
    // Asked for on opening, so the answer can arrive while the player is still choosing.
    host_.PrepareAttempt();
}
void TStartGameMenu::Close() {
    Panel.Close();
}

void TStartGameMenu::Leave() {
    Close();
    host_.Menus().MainMenu.ShowButtons();
    host_.SetGameState(gsMainMenu);
}

// Wraps within 1..3: down from 3 gives 1, up from 1 gives 3. The start button is not part of the
// cycle.
void TStartGameMenu::MoveChoice(bool down) {
    if (down)
        Choice = Choice >= 3 ? 1 : Choice + 1;
    else
        Choice = Choice <= 1 ? 3 : Choice - 1;
}

void TStartGameMenu::Update() {
    // Stepped before the state check below, because Leave sets gsMainMenu right after Close and
    // the panel still has to fade out in that state.
    if (Panel.Step()) {
        const float alpha = Panel.Alpha();
        Background.SetAlpha(alpha);
        Title.SetAlpha(alpha);
        Caption.SetAlpha(alpha);
        StartButton.SetAlpha(alpha);
        for (std::size_t i = 1; i <= 3; ++i) Difficulty[i].SetAlpha(alpha);
        Footing.SetAlpha(alpha);
    }
    if (host_.State() != gsStartGameMenu) return;
    StartButton.UpdateGlow();
    for (std::size_t i = 1; i <= 3; ++i) Difficulty[i].UpdateGlow();
    // While not choosing, the glowing difficulty is the one in force.
    const std::uint8_t lit = Choosing ? Choice : host_.Data().DifficultyType;
    // With type 1 in force and Choice 2, button 2 glows while choosing and button 1 otherwise.
    for (std::uint8_t i = 1; i <= 3; ++i) {
        if (i == lit)
            Difficulty[i].GlowIn();
        else
            Difficulty[i].GlowOut();
    }
    if (Choice == kStart)
        StartButton.GlowIn();
    else
        StartButton.GlowOut();
}

void TStartGameMenu::StartGame() {
    host_.PlayClickSound();
    host_.BeginGame(host_.Data().DifficultyType, 1);
}

void TStartGameMenu::Keys() {
    Engine& e = host_.engine();
    if (e.iKeyClick(kKeyEnter)) {
        // While choosing, Enter only stores the difficulty and moves on to the start button; it
        // takes another Enter to start the game.
        if (Choosing) {
            host_.PlayClickSound();
            Choosing = false;
            if (Choice >= 1 && Choice <= 3) host_.Data().DifficultyType = Choice;
            Choice = kStart;
        } else if (Choice == kStart) {
            StartGame();
        }
    }
    if (e.iKeyClick(kKeyUp)) {
        if (Choosing) {
            MoveChoice(false);
        } else {
            Choosing = true;
            // Going up from the start button enters the difficulties at the lowest one on the
            // panel, number 3 at y 320, just above start at y 400.
            Choice = 3;
        }
    }
    if (e.iKeyClick(kKeyDown) && Choosing) MoveChoice(true);
    if (e.iKeyClick(kKeyEscape)) Leave();
}

void TStartGameMenu::Hover(const PointerPosition& p) {
    // Kept for comparison at the end, so the sound plays on a change of choice and not while the
    // pointer moves about on one button.
    const std::uint8_t before = Choice;
    for (std::uint8_t i = 1; i <= 3; ++i) {
        if (Difficulty[i].HitTest(p.px, p.py)) {
            Choice = i;
            Choosing = true;
        }
    }
    // Tested after the difficulties, so start wins if both were hit.
    if (StartButton.HitTest(p.px, p.py)) {
        Choice = kStart;
        Choosing = false;
    }
    if (Choice != before) host_.PlayHoverSound();
}

void TStartGameMenu::Click(const PointerPosition& p) {
    for (std::uint8_t i = 1; i <= 3; ++i) {
        if (Difficulty[i].HitTest(p.px, p.py)) {
            host_.Data().DifficultyType = i;
            // Ends the provisional choice, so Update lights the type just stored.
            Choosing = false;
            host_.PlayClickSound();
        }
    }
    if (StartButton.HitTest(p.px, p.py)) {
        StartGame();
        Choosing = false;
    }
}

}  // namespace gw
