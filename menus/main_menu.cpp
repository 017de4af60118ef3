/*
 * Runs the main menu's eight buttons and carries out the chosen entry. Keys and Hover change
 * Focus, Update makes the focused button glow, and Activate turns an entry number from Enter or a
 * click into an operation. The panel entries go through ScreenEntry, which toggles their own panel
 * and closes the others; the links go through OpenLink, and exit opens the yes/no dialog. Focus
 * and Buttons share the numbering of Entry, 1 to 8.
 */
#include "menus/main_menu.h"

#include "menus/menu_host.h"
#include "menus/menus.h"
#include "menus/web_links.h"
#include "platform/keyboard_key.h"
#include "sprites/draw_priority.h"

namespace gw {

namespace {

// A button's two pictures in the pack, their texture ids and its place on screen. kButtons is
// indexed by entry number, hence the blank slot 0; the pack has another order, so entry 2 uses
// pictures 6 and 7.
struct ButtonPlace {
    std::uint16_t base, glow;
    std::int32_t baseId, glowId;
    float x, y, width, height;
};

// By entry; the six of the column are 65 pixels apart.
constexpr std::array<ButtonPlace, 9> kButtons = {{
    {},
    {0, 1, 1000010, 1000016, 434, 154, 366, 133},
    {6, 7, 1000013, 1000019, 434, 219, 366, 133},
    {2, 3, 1000011, 1000017, 434, 284, 366, 133},
    {4, 5, 1000012, 1000018, 434, 349, 366, 133},
    {8, 9, 1000014, 1000020, 434, 414, 366, 133},
    {10, 11, 1000015, 1000021, 434, 479, 366, 133},
    {12, 13, 1001400, 1001402, 564, -20, 256, 128},
    {14, 15, 1001401, 1001403, 364, -20, 256, 128},
}};

// The order the buttons' quads are made in, which is their draw order.
constexpr std::array<std::uint8_t, 8> kCreationOrder = {1, 3, 4, 2, 5, 6, 7, 8};

bool InColumn(std::uint8_t entry) {
    return entry >= 1 && entry <= 6;
}
bool OnTop(std::uint8_t entry) {
    return entry == 7 || entry == 8;
}

}  // namespace

void TMainMenu::Construct() {
    Focus = kStartGame;
    CreateResources();
}

void TMainMenu::CreateResources() {
    for (const std::uint8_t entry : kCreationOrder) {
        const ButtonPlace& b = kButtons[entry];
        Buttons[entry] =
            TMeshButton::Create(host_.engine(), host_.paths(), "data\\MainMenu.dat", b.glow, b.base, b.glowId,
                                b.baseId, b.width, b.height, b.x, b.y, kPriorityMainMenuButton, false);
    }
    for (std::uint8_t entry = 1; entry <= 8; ++entry) Buttons[entry].SetMargins(30, 40);
}

void TMainMenu::ShowButtons() {
    for (std::uint8_t entry = 1; entry <= 8; ++entry) Buttons[entry].Show();
}

void TMainMenu::HideButtons() {
    for (std::uint8_t entry = 1; entry <= 8; ++entry) Buttons[entry].Hide();
}

void TMainMenu::Update() {
    for (std::uint8_t entry = 1; entry <= 8; ++entry) {
        TMeshButton& button = Buttons[entry];
        button.UpdateGlow();
        if (entry == Focus)
            button.GlowIn();
        else
            button.GlowOut();
    }
}

// For the top pair, up means left and down means right: up from kTellAFriend at x 564 goes to
// kSubscribe at x 364. In the column, up from 1 jumps to 7, while down from 6 stays at 6. The
// sound plays whether or not the focus moved.
void TMainMenu::MoveFocus(bool up) {
    if (Focus == kTellAFriend) {
        if (up) Focus = kSubscribe;
    } else if (Focus == kSubscribe) {
        if (!up) Focus = kTellAFriend;
    } else if (!up) {
        if (Focus <= 5) ++Focus;
    } else {
        Focus = Focus > 1 ? Focus - 1 : kTellAFriend;
    }
    host_.PlayHoverSound();
}

void TMainMenu::Keys() {
    Engine& e = host_.engine();
    const auto moved = [&](bool up) {
        MoveFocus(up);
        HideButtons();
        ShowButtons();
    };
    if (e.iKeyClick(kKeyUp) && InColumn(Focus)) moved(true);
    // Down from the top pair sets Focus directly, because MoveFocus would take it as a move to the
    // right.
    if (e.iKeyClick(kKeyDown)) {
        if (InColumn(Focus))
            moved(false);
        else if (OnTop(Focus))
            Focus = kStartGame;
    }
    if (e.iKeyClick(kKeyLeft) && OnTop(Focus)) moved(true);
    if (e.iKeyClick(kKeyRight) && OnTop(Focus)) moved(false);
    if (e.iKeyClick(kKeyEnter)) Activate(Focus);
    if (e.iKeyClick(kKeyEscape)) MenuExit();
}

void TMainMenu::Hover(const PointerPosition& p) {
    const std::uint8_t before = Focus;
    // There is no early exit, so if two buttons report a hit the higher entry wins. With no hit
    // the focus stays where it was.
    for (std::uint8_t entry = 1; entry <= 8; ++entry)
        if (Buttons[entry].HitTest(p.px, p.py)) Focus = entry;
    if (Focus != before) host_.PlayHoverSound();
    HideButtons();
    ShowButtons();
}

void TMainMenu::Click(const PointerPosition& p) {
    for (std::uint8_t entry = 1; entry <= 8; ++entry)
        if (Buttons[entry].HitTest(p.px, p.py)) Activate(entry);
}

void TMainMenu::Activate(std::uint8_t entry) {
    switch (entry) {
        case kStartGame:
            MenuStartGame();
            break;
        case kHelp:
            MenuHelp();
            break;
        case kOptions:
            MenuOptions();
            break;
        case kRecords:
            MenuRecords();
            break;
        case kWebSite:
            MenuWebSite();
            break;
        case kExit:
            MenuExit();
            break;
        case kTellAFriend:
            MenuTellAFriend();
            break;
        case kSubscribe:
            MenuSubscribe();
            break;
        default:
            break;
    }
}

void TMainMenu::MenuStartGame() {
    TMenus& m = host_.Menus();
    ScreenEntry(m.StartGameMenu, gsStartGameMenu, m.OptMenu, m.RecordsMenu, m.HelpMenu);
}

void TMainMenu::MenuHelp() {
    TMenus& m = host_.Menus();
    ScreenEntry(m.HelpMenu, gsHelp, m.OptMenu, m.RecordsMenu, m.StartGameMenu);
}

// The settings are copied only when the panel is about to open, and before it does; choosing the
// entry again closes the panel and makes no new copy.
void TMainMenu::MenuOptions() {
    TMenus& m = host_.Menus();
    // The panel edits a copy of the settings in force.
    if (!m.OptMenu.Shown()) host_.Data().EditSettings = host_.Data().Settings;
    ScreenEntry(m.OptMenu, gsOptions, m.HelpMenu, m.RecordsMenu, m.StartGameMenu);
}

void TMainMenu::MenuRecords() {
    TMenus& m = host_.Menus();
    ScreenEntry(m.RecordsMenu, gsRecords, m.OptMenu, m.HelpMenu, m.StartGameMenu);
}

// ScreenEntry is a template in the header, where MenuHost is only declared; it reaches the host
// through this method and ClickSound.
void TMainMenu::SetState(TGameState state) {
    host_.SetGameState(state);
}
void TMainMenu::ClickSound() {
    host_.PlayClickSound();
}

// Panels that are open stay open under the dialog. The dialog takes its question from the state,
// so gsConfirmExitGame is what selects this one.
void TMainMenu::MenuExit() {
    HideButtons();
    ShowButtons();
    host_.Menus().ExitMenu.Show();
    host_.SetGameState(gsConfirmExitGame);
    host_.PlayClickSound();
}

void TMainMenu::MenuWebSite() {
    OpenLink(WebSiteLink(host_.Addresses()));
}
void TMainMenu::MenuTellAFriend() {
    OpenLink(TellAFriendLink(host_.Addresses()));
}
void TMainMenu::MenuSubscribe() {
    OpenLink(SubscribeLink(host_.Addresses()));
}

// The state is read after the panels close and is reset only if it belonged to one of them:
// gsBossKeyCapture, for instance, counts as an options state and becomes gsMainMenu.
void TMainMenu::OpenLink(const std::string& url) {
    host_.OpenLink(url);
    CloseMenuPanels(host_.Menus());
    // With its panel closed, a panel's state would take keys for a screen
    // no longer there.
    const std::uint8_t state = host_.State();
    if (state == gsStartGameMenu || state == gsHelp || state == gsRecords || IsOptionsState(state))
        host_.SetGameState(gsMainMenu);
}

}  // namespace gw
