/*
 * Runs one yes/no dialog for several questions, taking the wording and the answers from a table by
 * the host's current game state. Drawing and answering look the row up afresh, so a change of
 * state swaps the question without telling the dialog. Arrows and pointer move one shared
 * selection, which Update() shows as button glow and Enter confirms.
 */
#include "menus/exit_menu.h"

#include <array>
#include <string_view>

#include "menus/form_pictures.h"
#include "menus/menu_host.h"
#include "platform/keyboard_key.h"
#include "sprites/draw_priority.h"

namespace gw {

namespace {

struct Line {
    std::string_view text;
    float x, y;
};

using AnswerFn = void (*)(MenuHost&);

// One row per state the dialog opens in: its question and what each answer
// does there.
struct Question {
    std::uint8_t state;
    TColour colour;
    float size;
    // Lines a row leaves out stay empty: "Exit The Game?" fills one of the three, and
    // DrawQuestion() stops at the second.
    std::array<Line, 3> lines;  // an empty text ends the question
    AnswerFn yes;               // none while "Please wait..." is up
    AnswerFn no;
};

constexpr TColour kRed{1, 0.2f, 0.2f, 1};
constexpr TColour kAlarm{1, 0, 0, 1};

// Keep the count equal to the rows: a spare element would be a blank row with state 0, open to a
// match in QuestionOf().
constexpr std::array<Question, 6> kQuestions = {{
    {gsConfirmExitGame, kRed, 0.5f, {{{"Exit The Game?", -3.5f, 1}}}, ExitGameYes, ExitGameNo},
    {gsConfirmExitToMenu, kRed, 0.5f, {{{"Exit To Menu?", -3.5f, 1}}}, ExitToMenuYes, ExitToMenuNo},
    {gsConfirmSendResult,
     kRed,
     0.4f,
     {{{"Send The Result", -3.5f, 2}, {"To World's", -3.5f, 1}, {"Highscores page?", -3.5f, 0}}},
     [](MenuHost& host) { host.SendResult(); },
     [](MenuHost& host) { host.KeepResultLocal(); }},
    {gsConfirmClearRecords,
     kRed,
     0.5f,
     {{{"Do You Want To", -3.5f, 2}, {"Clear The High", -3.5f, 1}, {"Scores Table?", -3.5f, 0}}},
     ClearRecordsYes,
     ClearRecordsNo},
    {gsSending, kAlarm, 0.5f, {{{"Please wait...", -3.5f, 0}}}, nullptr, nullptr},
    {gsConnectFailed,
     kAlarm,
     0.4f,
     {{{"Can't connect", -2.9f, 1}, {"to server! Repeat?", -4.2f, 0}}},
     [](MenuHost& host) { host.SendResult(); },
     [](MenuHost& host) { host.KeepResultLocal(); }},
}};

// The row of the state the dialog is open in, or none.
const Question* QuestionOf(std::uint8_t state) {
    for (const Question& q : kQuestions)
        if (q.state == state) return &q;
    return nullptr;
}

}  // namespace

void TExitMenu::Construct() {
    CreateResources();
    Answer = kYes;
}

void TExitMenu::CreateResources() {
    Engine& e = host_.engine();
    const GamePaths& paths = host_.paths();
    // The one form placed by its centre.
    Panel = TMeshSprite::CreateFromPack(e, paths, kFormsPack, kDialogPanel.entry, kDialogPanel.id, 512, 256,
                                        400, 300, kPriorityDialog, true);
    YesButton = FormButton(host_, kYesButton, 200, 300, 200, 100, kPriorityDialogButton);
    YesButton.SetMargins(30, 20);
    NoButton = FormButton(host_, kNoButton, 400, 300, 200, 100, kPriorityDialogButton);
    NoButton.SetMargins(30, 20);
}

// Answer is not reset, so the dialog opens on the choice last selected.
void TExitMenu::Show() {
    Panel.Show();
    YesButton.Show();
    NoButton.Show();
}

void TExitMenu::Hide() {
    Panel.Hide();
    YesButton.Hide();
    NoButton.Hide();
    // A caller that moves to another state before Hide() gets no backdrop from it.
    const std::uint8_t state = host_.State();
    if (state == gsConfirmSendResult || state == gsConnectFailed) {
        host_.ShowBackdropForLevel();
    }
}

void TExitMenu::ToggleAnswer() {
    Answer = Answer == kYes ? kNo : kYes;
    host_.PlayHoverSound();
}

void TExitMenu::Update() {
    YesButton.UpdateGlow();
    NoButton.UpdateGlow();
    if (Answer == kYes) {
        YesButton.GlowIn();
        NoButton.GlowOut();
    } else {
        NoButton.GlowIn();
        YesButton.GlowOut();
    }
}

void TExitMenu::DrawQuestion() {
    Engine& e = host_.engine();
    // Old text goes first, so a state without a row shows no question.
    e.iPrintsHide();
    if (const Question* q = QuestionOf(host_.State())) {
        e.iPrintColorSet(q->colour.r, q->colour.g, q->colour.b, q->colour.a);
        const TFloat2 size{q->size, q->size};
        for (const Line& line : q->lines) {
            if (line.text.empty()) break;
            const TFloat2 at{line.x, line.y};
            e.iPrint(line.text, &at, &size, 0.1f, host_.TextFont());
        }
    }
    // Back to white, so later prints do not inherit the question's red.
    e.iPrintColorSet(1, 1, 1, 1);
}

void TExitMenu::Keys() {
    Engine& e = host_.engine();
    // Any number of arrows in one frame turns the answer once.
    bool toggle = false;
    // iKeyClick() stands left of ||, so all four keys are asked even after one has clicked.
    for (const int key : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}) toggle = e.iKeyClick(key) || toggle;
    if (toggle) ToggleAnswer();
    if (e.iKeyClick(kKeyEnter)) {
        if (Answer == kNo) No();
        if (Answer == kYes) Yes();
    }
    // Escape is tested even after Enter in the same frame, against the state that answer left.
    // After ExitGameNo() that is gsMainMenu, which has no row, so No() does nothing.
    if (e.iKeyClick(kKeyEscape)) No();
}

// Off both buttons the selection stays, and resting on the selected one makes no sound.
void TExitMenu::Hover(const PointerPosition& p) {
    const std::uint8_t before = Answer;
    if (YesButton.HitTest(p.px, p.py)) Answer = kYes;
    if (NoButton.HitTest(p.px, p.py)) Answer = kNo;
    if (Answer != before) host_.PlayHoverSound();
}

// The button under the pointer decides, whatever Answer holds.
void TExitMenu::Click(const PointerPosition& p) {
    if (YesButton.HitTest(p.px, p.py))
        Yes();
    else if (NoButton.HitTest(p.px, p.py))
        No();
}

void TExitMenu::Yes() {
    const Question* q = QuestionOf(host_.State());
    // In gsSending the row exists but its functions are null, so neither answer does anything
    // while waiting.
    if (q && q->yes) q->yes(host_);
}

void TExitMenu::No() {
    const Question* q = QuestionOf(host_.State());
    if (q && q->no) q->no(host_);
}

}  // namespace gw
