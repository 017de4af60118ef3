/*
 * Runs the help panel: opening starts a fade and shows one page, input moves the focus or turns
 * the page, and Update spreads the fade's alpha over the quads. Page picks the visible picture,
 * and Focus the button that glows and that Enter presses. CreateResources must have made the quads
 * before the panel is opened; it leaves Page and Focus alone, so a rebuild keeps the player's
 * place.
 */
#include "menus/help_menu.h"

#include <string>

#include "menus/form_pictures.h"
#include "menus/menu_host.h"
#include "menus/menus.h"
#include "platform/keyboard_key.h"
#include "sprites/draw_priority.h"

namespace gw {

void THelpMenu::Construct() {
    Focus = kPrevious;
    Page = 1;
    CreateResources();
}

void THelpMenu::CreateResources() {
    Engine& e = host_.engine();
    Panel = PanelFade{};
    Background = FormQuad(host_, kPlainPanel, -20, 120, 500, 400, kPriorityPanel);
    Title = FormQuad(host_, kHelpHeading, 420, 100, 400, 100, kPriorityPanelPart);
    for (TMeshSprite* quad : {&Background, &Title}) {
        quad->SetAlpha(0);
        quad->Show();
    }
    // Slot 0 stays unused so that Page indexes the array directly. This loop shows no page; Open
    // or ShowOnly does that.
    for (int page = 1; page <= 5; ++page) {
        const std::string file = "data\\Over" + std::to_string(page) + ".png";
        // The last page is a little larger than the others.
        Pages[static_cast<std::size_t>(page)] =
            page < 5 ? TMeshSprite::CreateFromFile(e, file, 323, 241, 60, 160, kPriorityPanelPart, false)
                     : TMeshSprite::CreateFromFile(e, file, 350, 250, 50, 165, kPriorityPanelPart, false);
        Pages[static_cast<std::size_t>(page)].SetAlpha(0);
    }
    PreviousButton = FormButton(host_, kPreviousPageButton, -30, 350, 300, 200, kPriorityPanelPart);
    NextButton = FormButton(host_, kNextPageButton, 195, 350, 300, 200, kPriorityPanelPart);
    for (TMeshButton* button : {&PreviousButton, &NextButton}) {
        button->Show();
        button->SetBaseAlpha(0);
        button->SetMargins(30, 20);
    }
}

// Shows page 1 without hiding the others, relying on Close to have hidden them. Focus is not
// reset, so the button last selected is still selected.
void THelpMenu::Open() {
    Panel.Open();
    Page = 1;
    Pages[1].Show();
}

// After an engine restart the new quads start closed: the panel comes back
// on the page that was up.
void THelpMenu::Reopen() {
    Panel.Open();
    ShowOnly(Page);
}

void THelpMenu::Close() {
    Panel.Close();
    // The page goes at once; the panel and its buttons fade.
    for (int page = 1; page <= 5; ++page) Pages[static_cast<std::size_t>(page)].Hide();
}

void THelpMenu::Leave() {
    Close();
    host_.Menus().MainMenu.ShowButtons();
    host_.SetGameState(gsMainMenu);
}

void THelpMenu::ShowOnly(std::uint8_t page) {
    for (int p = 1; p <= 5; ++p) Pages[static_cast<std::size_t>(p)].Hide();
    Pages[page].Show();
}

// Wraps at both ends: next from 5 gives 1, back from 1 gives 5.
void THelpMenu::TurnPage(bool next) {
    if (next)
        Page = Page >= 5 ? 1 : Page + 1;
    else
        Page = Page <= 1 ? 5 : Page - 1;
    ShowOnly(Page);
    host_.PlayClickSound();
}

void THelpMenu::MoveFocus(bool right) {
    // The first press moves onto the button, each further press turns a page.
    if (right) {
        if (Focus == kPrevious)
            Focus = kNext;
        else
            TurnPage(true);
    } else {
        if (Focus == kNext)
            Focus = kPrevious;
        else
            TurnPage(false);
    }
}

void THelpMenu::Update() {
    if (Panel.Step()) {
        const float alpha = Panel.Alpha();
        Background.SetAlpha(alpha);
        Title.SetAlpha(alpha);
        for (int page = 1; page <= 5; ++page) Pages[static_cast<std::size_t>(page)].SetAlpha(alpha);
        PreviousButton.SetAlpha(alpha);
        NextButton.SetAlpha(alpha);
    }
    // The fade above runs in any state, because Leave switches to gsMainMenu while the panel still
    // has to fade out; only the glow is limited to gsHelp.
    if (host_.State() != gsHelp) return;
    if (Focus == kPrevious) {
        PreviousButton.GlowIn();
        NextButton.GlowOut();
    } else {
        NextButton.GlowIn();
        PreviousButton.GlowOut();
    }
    PreviousButton.UpdateGlow();
    NextButton.UpdateGlow();
}

void THelpMenu::Keys() {
    Engine& e = host_.engine();
    if (e.iKeyClick(kKeyRight)) MoveFocus(true);
    if (e.iKeyClick(kKeyLeft)) MoveFocus(false);
    // Arrows are handled first, so Enter in the same call follows the focus they just set.
    if (e.iKeyClick(kKeyEnter)) TurnPage(Focus == kNext);
    if (e.iKeyClick(kKeyEscape)) Leave();
}

// Moving off both buttons keeps the last focus, and the sound plays only on a change, so a resting
// pointer is silent. Next is tested second and wins if both report a hit.
void THelpMenu::Hover(const PointerPosition& p) {
    const std::uint8_t before = Focus;
    if (PreviousButton.HitTest(p.px, p.py)) {
        Focus = kPrevious;
        PreviousButton.GlowIn();
    } else {
        PreviousButton.GlowOut();
    }
    if (NextButton.HitTest(p.px, p.py)) {
        Focus = kNext;
        NextButton.GlowIn();
    } else {
        NextButton.GlowOut();
    }
    if (Focus != before) host_.PlayHoverSound();
}

void THelpMenu::Click(const PointerPosition& p) {
    if (NextButton.HitTest(p.px, p.py)) TurnPage(true);
    if (PreviousButton.HitTest(p.px, p.py)) TurnPage(false);
}

}  // namespace gw
