#include "menus/record_input_menu.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "menus/back_to_menus.h"
#include "menus/form_pictures.h"
#include "menus/menus.h"
#include "menus/modifier_keys.h"
#include "menus/text_typing.h"
#include "platform/key_names.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/sound_effects.h"
#include "scene/tgame.h"
#include "sprites/draw_priority.h"

namespace gw {

namespace {

constexpr std::size_t kFieldCapacity = 10;

constexpr float kPrintFactor = 0.1f;
constexpr TFloat2 kPrintSize{0.4f, 0.4f};
constexpr TColour kNormal{1, 0.2f, 0.2f, 1};
constexpr TColour kHighlight{1, 1, 0, 1};

TMeshButton AnswerButton(GameContext& game, const FormButtonPictures& pictures, float x) {
    TMeshButton button = FormButton(game.Host, pictures, x, 400, 200, 100, kPriorityNameEntryPart);
    button.SetMargins(30, 20);
    return button;
}

bool InNameLine(double y) {
    return -0.3 < y && y < 0.3;
}
bool InCountryLine(double y) {
    return -3.9 < y && y < -2.3;
}

void Print(GameContext& game, std::string_view text, float x, float y, const TColour& colour) {
    Engine& e = game.engine;
    e.iPrintColorSet(colour.r, colour.g, colour.b, colour.a);
    const TFloat2 at{x, y};
    e.iPrint(text, &at, &kPrintSize, kPrintFactor, game.Scene.TextFont);
}

}  // namespace

void TRecordInputMenu::Construct() {
    CreateResources();
    Focus = 1;
    CaretTime = 0;
    CaretPeriod = 0.5L;
    CaretOn = true;
}

void TRecordInputMenu::CreateResources() {
    Panel = FormQuad(game_.Host, kNameEntryPanel, 150, 120, 500, 400, kPriorityNameEntry);
    OkButton = AnswerButton(game_, kOkButton, 200);
    CancelButton = AnswerButton(game_, kCancelButton, 400);
    CountryFrame = FormQuad(game_.Host, kTextFieldFrame, 167, 347, 450, 80, kPriorityNameEntryPart);
    NameFrame = FormQuad(game_.Host, kTextFieldFrame, 167, 262, 450, 80, kPriorityNameEntryPart);
}

// The field frames follow the focus in the next update.
void TRecordInputMenu::ShowPanel() {
    Panel.Show();
    OkButton.Show();
    CancelButton.Show();
}

void TRecordInputMenu::Show() {
    ShowPanel();
    if (game_.Game) game_.Game->DeathSplash.Hide();
    // The name field takes the letters, so it is the one that looks focused.
    Focus = 1;
    game_.SetGameState(gsNameEntryName);
}

void TRecordInputMenu::Hide() {
    Panel.Hide();
    OkButton.Hide();
    CancelButton.Hide();
    CountryFrame.Hide();
    NameFrame.Hide();
}

void TRecordInputMenu::MoveFocus(bool up) {
    if (up)
        Focus = Focus == 1 ? 4 : Focus == 4 ? 3 : static_cast<std::uint8_t>(Focus - 1);
    else
        Focus = Focus == 1 ? 2 : Focus == 4 ? 1 : static_cast<std::uint8_t>(Focus + 1);
    game_.SetGameState(Focus == 2 ? gsNameEntryCountry : Focus == 1 ? gsNameEntryName : gsNameEntry);
}

void TRecordInputMenu::Keys() {
    const Engine& e = game_.engine;
    if (e.iKeyClick(kKeyUp)) {
        MoveFocus(true);
        PlayHoverSound(game_);
    }
    if (e.iKeyClick(kKeyDown)) {
        MoveFocus(false);
        PlayHoverSound(game_);
    }
    if (e.iKeyClick(kKeyEscape)) CancelRecord(game_);
    // The state as the keys above left it: after Escape nothing is typed.
    switch (game_.GameState) {
        case gsNameEntry:
            if (!e.iKeyClick(kKeyEnter)) break;
            if (Focus == 1)
                game_.SetGameState(gsNameEntryName);
            else if (Focus == 2)
                game_.SetGameState(gsNameEntryCountry);
            else if (Focus == 3)
                AcceptRecord(game_);
            else if (Focus == 4)
                CancelRecord(game_);
            break;
        case gsNameEntryName:
            Type(PlayerName);
            break;
        case gsNameEntryCountry:
            Type(PlayerCountry);
            break;
        default:
            break;
    }
}

// One key a frame, the lowest scan code clicked; only letters are taken, so
// nothing but letters reaches the records file or the score server.
void TRecordInputMenu::Type(TShortString<10>& field) {
    const Engine& e = game_.engine;
    const int key = LowestClickedKey(e);
    if (TypeKey(field, key, ShiftHeld(e))) return;
    if (key == kKeyEnter) {
        game_.SetGameState(gsNameEntry);  // the focus stays on the field
    }
}

void TRecordInputMenu::Hover(const PointerPosition& p) {
    const std::uint8_t before = Focus;
    if (-4 < p.x && p.x < 2.5 && InNameLine(p.y)) {
        Focus = 1;
        game_.SetGameState(gsNameEntryName);
    }
    if (-4 < p.x && p.x < 2.5 && InCountryLine(p.y)) {
        Focus = 2;
        game_.SetGameState(gsNameEntryCountry);
    }
    if (OkButton.HitTest(p.px, p.py)) Focus = 3;
    if (CancelButton.HitTest(p.px, p.py)) Focus = 4;
    if (Focus != before) PlayHoverSound(game_);
}

void TRecordInputMenu::Click(const PointerPosition& p) {
    // The click areas start further right than the hover areas.
    if (-2 < p.x && p.x < 2.5 && InNameLine(p.y)) game_.SetGameState(gsNameEntryName);
    if (-3.5 < p.x && p.x < 2.5 && InCountryLine(p.y)) game_.SetGameState(gsNameEntryCountry);
    if (OkButton.HitTest(p.px, p.py))
        AcceptRecord(game_);
    else if (CancelButton.HitTest(p.px, p.py))
        CancelRecord(game_);
}

void TRecordInputMenu::Update() {
    if (Focus == 1)
        NameFrame.Show();
    else
        NameFrame.Hide();
    if (Focus == 2)
        CountryFrame.Show();
    else
        CountryFrame.Hide();
    if (Focus == 3)
        OkButton.GlowIn();
    else
        OkButton.GlowOut();
    if (Focus == 4)
        CancelButton.GlowIn();
    else
        CancelButton.GlowOut();
    OkButton.UpdateGlow();
    CancelButton.UpdateGlow();

    game_.engine.iPrintsHide();
    char score[32];
    std::snprintf(score, sizeof score, "Your score is %d",
                  game_.Game ? static_cast<int>(game_.Game->Score()) : 0);
    Print(game_, score, -4, 4, kNormal);
    Print(game_, "Please enter your name:", -5.5f, 1.5f, kNormal);
    PrintField(PlayerName, -0.1f, Focus == 1, game_.GameState == gsNameEntryName);
    Print(game_, "Your country:", -2, -3, kNormal);
    PrintField(PlayerCountry, -3.5f, Focus == 2, game_.GameState == gsNameEntryCountry);
}

// The field being typed into is highlighted whatever the focus, and blinks
// its caret.
void TRecordInputMenu::PrintField(const TShortString<10>& field, float y, bool focused, bool typing) {
    const std::string_view text = field.Text();
    char shown[kFieldCapacity + 1];
    std::copy(text.begin(), text.end(), shown);
    std::size_t length = text.size();
    if (typing) {
        const long double now = game_.engine.iSystemTimer();
        if (now - CaretTime > CaretPeriod) {
            CaretTime = now;
            CaretOn = !CaretOn;
        }
        if (CaretOn) shown[length++] = 'I';
    }
    const float x = -0.25f * static_cast<float>(text.size());
    Print(game_, std::string_view(shown, length), x, y, focused || typing ? kHighlight : kNormal);
}

void AcceptRecord(GameContext& game) {
    TMenus& menus = Menus(game);
    TRecordInputMenu& entry = menus.RecordInputMenu;
    game.Files.InsertRecord(entry.PlayerName.Text(), entry.PlayerCountry.Text(), game.Game->Score());
    game.SetGameState(gsConfirmSendResult);
    entry.Hide();
    menus.ExitMenu.Show();
    // Written before the question is answered, so sending or not, the
    // result is kept. A file that cannot be written is reported by Files.
    game.Files.WriteRecords();
}

void CancelRecord(GameContext& game) {
    Menus(game).RecordInputMenu.Hide();
    BackToMainMenu(game);
}

}  // namespace gw
