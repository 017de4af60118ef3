/*
 * Collects a player's name and country for a new record. Two values steer it: Focus says which of
 * the four items is marked, the game state which field, if either, takes the letters. They usually
 * move together, but Enter or a hover over a button can part them, so drawing looks at both.
 * OpenNameEntry starts the screen; Keys, Hover and Click lead to AcceptRecord, which stores the
 * result and passes on to the question dialog, or to CancelRecord. Both hide the panel, and Update
 * redraws frames, glows and text in between.
 */
#include "menus/record_input_menu.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "menus/form_pictures.h"
#include "menus/menu_host.h"
#include "menus/menus.h"
#include "menus/modifier_keys.h"
#include "menus/text_typing.h"
#include "platform/key_names.h"
#include "sprites/draw_priority.h"

namespace gw {

namespace {

// Must equal the length in TShortString<10>: PrintField sizes its buffer by it.
constexpr std::size_t kFieldCapacity = 10;

constexpr float kPrintFactor = 0.1f;
constexpr TFloat2 kPrintSize{0.4f, 0.4f};
constexpr TColour kNormal{1, 0.2f, 0.2f, 1};
constexpr TColour kHighlight{1, 1, 0, 1};

TMeshButton AnswerButton(MenuHost& host, const FormButtonPictures& pictures, float x) {
    TMeshButton button = FormButton(host, pictures, x, 400, 200, 100, kPriorityNameEntryPart);
    button.SetMargins(30, 20);
    return button;
}

bool InNameLine(double y) {
    return -0.3 < y && y < 0.3;
}
bool InCountryLine(double y) {
    return -3.9 < y && y < -2.3;
}

void Print(MenuHost& host, std::string_view text, float x, float y, const TColour& colour) {
    Engine& e = host.engine();
    e.iPrintColorSet(colour.r, colour.g, colour.b, colour.a);
    const TFloat2 at{x, y};
    e.iPrint(text, &at, &kPrintSize, kPrintFactor, host.TextFont());
}

}  // namespace

void TRecordInputMenu::Construct() {
    CreateResources();
    Focus = 1;
    CaretTime = 0;
    CaretPeriod = 0.5;
    CaretOn = true;
}

// Nothing is shown yet. This panel has no fade: ShowPanel, Hide and Update switch its pieces on
// and off.
void TRecordInputMenu::CreateResources() {
    Panel = FormQuad(host_, kNameEntryPanel, 150, 120, 500, 400, kPriorityNameEntry);
    OkButton = AnswerButton(host_, kOkButton, 200);
    CancelButton = AnswerButton(host_, kCancelButton, 400);
    CountryFrame = FormQuad(host_, kTextFieldFrame, 167, 347, 450, 80, kPriorityNameEntryPart);
    NameFrame = FormQuad(host_, kTextFieldFrame, 167, 262, 450, 80, kPriorityNameEntryPart);
}

// The field frames follow the focus in the next update.
void TRecordInputMenu::ShowPanel() {
    Panel.Show();
    OkButton.Show();
    CancelButton.Show();
}

void TRecordInputMenu::Show() {
    ShowPanel();
    host_.HideDeathSplash();
    // The name field takes the letters, so it is the one that looks focused.
    Focus = 1;
    host_.SetGameState(gsNameEntryName);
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
    // Reaching a field starts typing into it at once: down from 1 gives Focus 2 and
    // gsNameEntryCountry. On the two buttons the state is gsNameEntry, where letters go nowhere
    // and Enter acts on the focus.
    host_.SetGameState(Focus == 2 ? gsNameEntryCountry : Focus == 1 ? gsNameEntryName : gsNameEntry);
}

void TRecordInputMenu::Keys() {
    const Engine& e = host_.engine();
    if (e.iKeyClick(kKeyUp)) {
        MoveFocus(true);
        host_.PlayHoverSound();
    }
    if (e.iKeyClick(kKeyDown)) {
        MoveFocus(false);
        host_.PlayHoverSound();
    }
    if (e.iKeyClick(kKeyEscape)) CancelRecord(host_);
    // The state as the keys above left it: after Escape nothing is typed.
    switch (host_.State()) {
        case gsNameEntry:
            // With typing stopped, Enter resumes it on a field or presses the focused button. The
            // arrows were handled above, so it acts on the focus they left.
            if (!e.iKeyClick(kKeyEnter)) break;
            if (Focus == 1)
                host_.SetGameState(gsNameEntryName);
            else if (Focus == 2)
                host_.SetGameState(gsNameEntryCountry);
            else if (Focus == 3)
                AcceptRecord(host_);
            else if (Focus == 4)
                CancelRecord(host_);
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
    const Engine& e = host_.engine();
    const int key = LowestClickedKey(e);
    if (TypeKey(field, key, e.KeyClickShifted(key))) return;
    if (key == kKeyEnter) {
        // Keys has already chosen its case for this frame, so the same Enter cannot start the
        // typing again; that takes another press.
        host_.SetGameState(gsNameEntry);  // the focus stays on the field
    }
}

void TRecordInputMenu::Hover(const PointerPosition& p) {
    const std::uint8_t before = Focus;
    if (-4 < p.x && p.x < 2.5 && InNameLine(p.y)) {
        Focus = 1;
        host_.SetGameState(gsNameEntryName);
    }
    if (-4 < p.x && p.x < 2.5 && InCountryLine(p.y)) {
        Focus = 2;
        host_.SetGameState(gsNameEntryCountry);
    }
    // A button takes the focus but not the letters: the state stays, so a field being typed into
    // keeps its caret, and the next Enter only ends the typing. Another Enter then presses the
    // button.
    if (OkButton.HitTest(p.px, p.py)) Focus = 3;
    if (CancelButton.HitTest(p.px, p.py)) Focus = 4;
    if (Focus != before) host_.PlayHoverSound();
}

// Clicking a field changes only the state. The focus is left to Hover, whose areas contain the
// ones used here.
void TRecordInputMenu::Click(const PointerPosition& p) {
    // The click areas start further right than the hover areas.
    if (-2 < p.x && p.x < 2.5 && InNameLine(p.y)) host_.SetGameState(gsNameEntryName);
    if (-3.5 < p.x && p.x < 2.5 && InCountryLine(p.y)) host_.SetGameState(gsNameEntryCountry);
    if (OkButton.HitTest(p.px, p.py))
        AcceptRecord(host_);
    else if (CancelButton.HitTest(p.px, p.py))
        CancelRecord(host_);
}

// Has no state test of its own: it shows the focused field's frame and prints the text whenever it
// is called, so it must run only while the name entry is on screen.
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

    host_.engine().iPrintsHide();
    // The words take 14 characters and a 32-bit score at most 11, so with the terminator 26 of the
    // 32 are used.
    char score[32];
    std::snprintf(score, sizeof score, "Your score is %d", static_cast<int>(host_.Score()));
    Print(host_, score, -4, 4, kNormal);
    Print(host_, "Please enter your name:", -5.5f, 1.5f, kNormal);
    PrintField(PlayerName, -0.1f, Focus == 1, host_.State() == gsNameEntryName);
    Print(host_, "Your country:", -2, -3, kNormal);
    PrintField(PlayerCountry, -3.5f, Focus == 2, host_.State() == gsNameEntryCountry);
}

// The field being typed into is highlighted whatever the focus, and blinks
// its caret.
void TRecordInputMenu::PrintField(const TShortString<10>& field, float y, bool focused, bool typing) {
    const std::string_view text = field.Text();
    // Ten letters and the caret fill the buffer exactly. There is no terminator, so the length
    // goes along in the string_view.
    char shown[kFieldCapacity + 1];
    std::copy(text.begin(), text.end(), shown);
    std::size_t length = text.size();
    if (typing) {
        const double now = host_.engine().iSystemTimer();
        // One timer is enough because the state names at most one field as being typed into.
        if (now - CaretTime > CaretPeriod) {
            CaretTime = now;
            CaretOn = !CaretOn;
        }
        if (CaretOn) shown[length++] = 'I';
    }
    // Counts the letters without the caret, so blinking does not shift the text: 4 letters start
    // at -1.0 with the caret on or off.
    const float x = -0.25f * static_cast<float>(text.size());
    Print(host_, std::string_view(shown, length), x, y, focused || typing ? kHighlight : kNormal);
}

void AcceptRecord(MenuHost& host) {
    TMenus& menus = host.Menus();
    TRecordInputMenu& entry = menus.RecordInputMenu;
    // Reads the fields just as they were typed; an empty name is not held back here.
    host.Files().InsertRecord(entry.PlayerName.Text(), entry.PlayerCountry.Text(), host.Score());
    // ExitMenu's dialog serves more than one question, and the state tells which one is open, so
    // it is set before the dialog is shown.
    host.SetGameState(gsConfirmSendResult);
    entry.Hide();
    menus.ExitMenu.Show();
    // Written before the question is answered, so sending or not, the
    // result is kept. A file that cannot be written is reported by Files.
    host.Files().WriteRecords();
}

void OpenNameEntry(MenuHost& host, int place) {
    host.Data().RecordPlace = place;
    TRecordInputMenu& entry = host.Menus().RecordInputMenu;
    // A copy, so editing the country here leaves the saved setting alone. PlayerName is not reset,
    // so the name last typed is offered again.
    entry.PlayerCountry = host.Data().Settings.Country;
    entry.Show();  // the name field takes the letters; the splash goes
}

void CancelRecord(MenuHost& host) {
    host.Menus().RecordInputMenu.Hide();
    host.BackToMainMenu();
}

}  // namespace gw
