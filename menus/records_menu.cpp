#include "menus/records_menu.h"

#include <algorithm>
#include <cstdio>

#include "menus/menus.h"
#include "menus/web_links.h"
#include "online/protocol.h"
#include "scene/game_context.h"
#include "scene/input_dispatch.h"
#include "scene/sound_effects.h"

namespace gw {

namespace {

constexpr const char* kForms = "data\\Forms.dat";
constexpr int kPriority = 2;

TMeshSprite PanelQuad(GameContext& game, std::uint16_t index, std::int32_t id, float x, float y, float w,
                      float h) {
    TMeshSprite quad =
        TMeshSprite::CreateFromPack(game.engine, game.paths, kForms, index, id, w, h, x, y, kPriority, false);
    quad.SetAlpha(0);
    quad.Show();
    return quad;
}

TMeshButton PanelButton(GameContext& game, std::uint16_t baseIndex, std::int32_t baseId, float x, float y,
                        float w, float h) {
    TMeshButton button =
        TMeshButton::Create(game.engine, game.paths, kForms, static_cast<std::uint16_t>(baseIndex + 1),
                            baseIndex, baseId - 1, baseId, w, h, x, y, kPriority, false);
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
    Panel = PanelFade{};
    Background = PanelQuad(game_, 2, 1000002, -20, 120, 500, 400);
    Caption = PanelQuad(game_, 40, 1001423, 420, 100, 400, 100);
    ClearButton = PanelButton(game_, 20, 1001437, -10, 425, 250, 150);
    WorldButton = PanelButton(game_, 22, 1001439, 225, 425, 250, 150);
    Tabs[0] = PanelButton(game_, 24, 1001425, -60, 35, 300, 200);
    Tabs[1] = PanelButton(game_, 26, 1001427, 90, 35, 300, 200);
    Tabs[2] = PanelButton(game_, 28, 1001429, 240, 35, 300, 200);
}

void TRecordsMenu::Open() {
    Panel.Open();
}

void TRecordsMenu::Close() {
    Panel.Close();
}

void TRecordsMenu::Leave() {
    Close();
    Menus(game_).MainMenu.ShowButtons();
    game_.GameState = gsMainMenu;
}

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
    StartSoundEffect(game_, game_.Scene.HoverSound);
}

void TRecordsMenu::AskClear() {
    game_.engine.iPrintsHide();
    Close();
    game_.GameState = gsConfirmClearRecords;
    TExitMenu& dialog = Menus(game_).ExitMenu;
    dialog.Show();
    dialog.Answer = TExitMenu::kNo;  // clearing is never one key away
    PlayClickSound(game_);
}

std::string TRecordsMenu::WorldPageLink() const {
    return game_.Addresses.ScoreServer + protocol::WorldPagePath(Table - 1);
}

void TRecordsMenu::OpenWorldPage() {
    OpenLink(game_, WorldPageLink());
    CloseMenuPanels(game_);
    game_.GameState = gsMainMenu;
}

void TRecordsMenu::Keys() {
    const Engine& e = game_.engine;
    if (e.iKeyClick(kKeyRight)) MoveFocus(true);
    if (e.iKeyClick(kKeyLeft)) MoveFocus(false);
    if (e.iKeyClick(kKeyUp)) OnTabs = true;
    if (e.iKeyClick(kKeyDown)) OnTabs = false;
    if (e.iKeyClick(kKeyEnter)) {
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
            Table = static_cast<std::uint8_t>(i + 1);
            OnTabs = true;
        }
    }
    if (Focus != before) PlayHoverSound(game_);
}

void TRecordsMenu::Click(const PointerPosition& p) {
    if (ClearButton.HitTest(p.px, p.py))
        AskClear();
    else if (WorldButton.HitTest(p.px, p.py))
        OpenWorldPage();
}

void TRecordsMenu::Update() {
    if (Panel.Step()) ApplyFade();
    if (game_.GameState != gsRecords) return;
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
    for (std::size_t i = 0; i < Tabs.size(); ++i) Glow(Tabs[i], Table == i + 1);
    Glow(ClearButton, Focus == 1 && !OnTabs);
    Glow(WorldButton, Focus == 2 && !OnTabs);
}

void TRecordsMenu::PrintTable() {
    Engine& e = game_.engine;
    e.iPrintsHide();
    if (Table < 1 || Table > kRecordTables) return;
    e.iPrintColorSet(1, 0, 0, 1);
    const TFloat2 size{0.4f, 0.4f};
    const TRecordTable& table = game_.Data.Records[Table - 1u];
    for (int i = 1; i <= kRecordPlaces; ++i) {
        const TRecordEntry& entry = table[static_cast<std::size_t>(i - 1)];
        // Printed every frame, so formatted in place.
        char name[11] = {};
        const std::string_view text = entry.Name.Text();
        std::copy(text.begin(), text.end(), name);
        char line[32];
        std::snprintf(line, sizeof line, "%10s   %6d", name, static_cast<int>(entry.Score));
        const TFloat2 at{-9.5f, static_cast<float>(4.5 - 1.03 * i)};
        e.iPrint(line, &at, &size, 0.2f, game_.Scene.TextFont);
    }
}

}  // namespace gw
