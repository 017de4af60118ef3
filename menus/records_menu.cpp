/*
 * Shows the score table of one difficulty at a time, with three tabs above it and two buttons
 * below. Table holds the chosen tab, Focus the chosen button, and OnTabs which of the two rows the
 * Left and Right keys act on. Keys and Hover change these, and Update draws from them, but only in
 * gsRecords. Leave, AskClear and OpenWorldPage are the ways out; each changes the game state,
 * which stops the drawing while the fade runs on.
 */
#include "menus/records_menu.h"

#include <algorithm>
#include <cstdio>

#include "menus/form_pictures.h"
#include "menus/menu_host.h"
#include "menus/menus.h"
#include "menus/web_links.h"
#include "online/protocol.h"
#include "platform/keyboard_key.h"
#include "sprites/draw_priority.h"

namespace gw {

namespace {

// The whole screen on one layer, its panel too: made first, it still draws
// under the rest.
constexpr int kPriority = kPriorityPanelPart;

// The gap between letters of a table line (iPrint's factor): wide enough that
// a full line spans three quarters of its strip, not bunched at its left end.
constexpr float kRecordLineSpacing = 0.65f;

// Shown at alpha 0, so the quad stays unseen until ApplyFade raises it.
TMeshSprite PanelQuad(MenuHost& host, FormPicture picture, float x, float y, float w, float h) {
    TMeshSprite quad = FormQuad(host, picture, x, y, w, h, kPriority);
    quad.SetAlpha(0);
    quad.Show();
    return quad;
}

TMeshButton PanelButton(MenuHost& host, const FormButtonPictures& pictures, float x, float y, float w,
                        float h) {
    TMeshButton button = FormButton(host, pictures, x, y, w, h, kPriority);
    button.Show();
    button.SetBaseAlpha(0);
    button.SetMargins(40, 30);
    return button;
}

void Glow(TMeshButton& button, bool on) {
    if (on)
        button.GlowIn();
    else
        button.GlowOut();
}

}  // namespace

void TRecordsMenu::Construct() {
    CreateResources();
    Focus = 1;
    Table = 1;
    OnTabs = false;
}

void TRecordsMenu::CreateResources() {
    // Starts closed to match the new sprites at alpha 0; a fade resting at 100 would not be
    // applied to them.
    Panel = PanelFade{};
    Background = PanelQuad(host_, kRecordsPanel, -20, 120, 500, 400);
    Caption = PanelQuad(host_, kRecordsHeading, 420, 100, 400, 100);
    ClearButton = PanelButton(host_, kClearButton, -10, 425, 250, 150);
    WorldButton = PanelButton(host_, kWorldButton, 225, 425, 250, 150);
    // The tabs are 300 wide but only 150 apart, so neighbours overlap. On one layer the later tab
    // draws over the earlier, and Hover settles the overlap in the same order.
    Tabs[0] = PanelButton(host_, kEasyTab, -60, 35, 300, 200);
    Tabs[1] = PanelButton(host_, kNormalTab, 90, 35, 300, 200);
    Tabs[2] = PanelButton(host_, kHardTab, 240, 35, 300, 200);
}

// Sets neither the state nor the selection: the caller sets gsRecords, and the tab and button
// chosen last time are still chosen.
void TRecordsMenu::Open() {
    Panel.Open();
}

void TRecordsMenu::Close() {
    Panel.Close();
}

void TRecordsMenu::Leave() {
    Close();
    host_.Menus().MainMenu.ShowButtons();
    host_.SetGameState(gsMainMenu);
}

// Tabs wrap, so right from 3 gives 1 and left from 1 gives 3. The two buttons do not: right from
// World stays there, though the sound still starts.
void TRecordsMenu::MoveFocus(bool right) {
    if (OnTabs) {
        if (right)
            Table = Table >= 3 ? 1 : static_cast<std::uint8_t>(Table + 1);
        else
            Table = Table <= 1 ? 3 : static_cast<std::uint8_t>(Table - 1);
    } else if (right && Focus == 1) {
        Focus = 2;
    } else if (!right && Focus == 2) {
        Focus = 1;
    }
    host_.StartHoverSound();
}

void TRecordsMenu::AskClear() {
    // With the state changed, Update no longer reaches PrintTable, so the table's text would stay
    // behind the dialog if it were not hidden here.
    host_.engine().iPrintsHide();
    Close();
    host_.SetGameState(gsConfirmClearRecords);
    TExitMenu& dialog = host_.Menus().ExitMenu;
    dialog.Show();
    // Set after Show, so that No is selected whatever answer Show leaves.
    dialog.Answer = TExitMenu::kNo;  // clearing is never one key away
    host_.PlayClickSound();
}

std::string TRecordsMenu::WorldPageLink() const {
    // Table counts from 1 and the page path from 0: the hard tab, 3, asks for page 2.
    return host_.Addresses().ScoreServer + protocol::WorldPagePath(Table - 1);
}

void TRecordsMenu::OpenWorldPage() {
    host_.OpenLink(WorldPageLink());
    CloseMenuPanels(host_.Menus());
    host_.SetGameState(gsMainMenu);
}

void TRecordsMenu::Keys() {
    const Engine& e = host_.engine();
    if (e.iKeyClick(kKeyRight)) MoveFocus(true);
    if (e.iKeyClick(kKeyLeft)) MoveFocus(false);
    if (e.iKeyClick(kKeyUp)) OnTabs = true;
    if (e.iKeyClick(kKeyDown)) OnTabs = false;
    if (e.iKeyClick(kKeyEnter)) {
        // The table already follows the tab, so Enter there has nothing to confirm and only moves
        // down to the buttons; a second Enter presses the focused one.
        if (OnTabs)
            OnTabs = false;
        else if (Focus == 1)
            AskClear();
        else if (Focus == 2)
            OpenWorldPage();
    }
    if (e.iKeyClick(kKeyEscape)) Leave();
}

void TRecordsMenu::Hover(const PointerPosition& p) {
    const std::uint8_t before = Focus;
    if (ClearButton.HitTest(p.px, p.py)) {
        Focus = 1;
        OnTabs = false;
    }
    if (WorldButton.HitTest(p.px, p.py)) {
        Focus = 2;
        OnTabs = false;
    }
    // The tabs overlap; the one tested last wins.
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        if (Tabs[i].HitTest(p.px, p.py)) {
            // Pointing at a tab is enough to switch the table, which is why Click does not test
            // the tabs.
            Table = static_cast<std::uint8_t>(i + 1);
            OnTabs = true;
        }
    }
    // Compares the button focus alone, so passing over the tabs makes no sound.
    if (Focus != before) host_.PlayHoverSound();
}

void TRecordsMenu::Click(const PointerPosition& p) {
    if (ClearButton.HitTest(p.px, p.py))
        AskClear();
    else if (WorldButton.HitTest(p.px, p.py))
        OpenWorldPage();
}

void TRecordsMenu::Update() {
    // Comes before the state test so that the panel can finish fading out once another state is
    // set.
    if (Panel.Step()) ApplyFade();
    if (host_.State() != gsRecords) return;
    UpdateGlows();
    PrintTable();
}

void TRecordsMenu::ApplyFade() {
    const float alpha = Panel.Alpha();
    Background.SetAlpha(alpha);
    Caption.SetAlpha(alpha);
    ClearButton.SetAlpha(alpha);
    WorldButton.SetAlpha(alpha);
    for (const TMeshButton& tab : Tabs) tab.SetAlpha(alpha);
}

void TRecordsMenu::UpdateGlows() {
    ClearButton.UpdateGlow();
    WorldButton.UpdateGlow();
    for (TMeshButton& tab : Tabs) tab.UpdateGlow();
    // The tab of the table on show glows even while the keys are on the buttons; a button glows
    // only when OnTabs is false. Table 2 lights Tabs[1].
    for (std::size_t i = 0; i < Tabs.size(); ++i) Glow(Tabs[i], Table == i + 1);
    Glow(ClearButton, Focus == 1 && !OnTabs);
    Glow(WorldButton, Focus == 2 && !OnTabs);
}

void TRecordsMenu::PrintTable() {
    Engine& e = host_.engine();
    e.iPrintsHide();
    // Guards the index below: with Table at 0, Table - 1u would wrap to a huge unsigned number.
    if (Table < 1 || Table > kRecordTables) return;
    e.iPrintColorSet(1, 0, 0, 1);
    const TFloat2 size{0.4f, 0.4f};
    const TRecordTable& table = host_.Data().Records[Table - 1u];
    for (int i = 1; i <= kRecordPlaces; ++i) {
        const TRecordEntry& entry = table[static_cast<std::size_t>(i - 1)];
        // Printed every frame, so formatted in place.
        char name[11] = {};
        // The view need not end in a zero, but %10s does need one. The 11 zeroed bytes keep it
        // after a name of up to 10 letters.
        const std::string_view text = entry.Name.Text();
        std::copy(text.begin(), text.end(), name);
        char line[32];
        // Names are padded on the left to 10 and scores to 6, so a line has 19 characters for
        // scores of up to 6 digits; even an 11-character number makes 24 and fits.
        std::snprintf(line, sizeof line, "%10s   %6d", name, static_cast<int>(entry.Score));
        // Each place is 1.03 below the one before: the first at 3.47, the second at 2.44.
        const TFloat2 at{-9.5f, static_cast<float>(4.5 - 1.03 * i)};
        e.iPrint(line, &at, &size, kRecordLineSpacing, host_.TextFont());
    }
}

}  // namespace gw
