/*
 * Edits the player's settings through five items and draws the result each frame. Keys picks a
 * handler by game state; the handlers, Hover and Click change the edited settings, Focus, or the
 * game state, which says whether the country is being typed or a key captured. Update reads all
 * three back to set glows, focus quads and text. CreateResources has to run first, since the rest
 * works on its sprites; after that Open and Close only turn the fade around, and Close also saves.
 */
#include "menus/opt_menu.h"

#include <algorithm>

#include "menus/form_pictures.h"
#include "menus/menu_host.h"
#include "menus/menus.h"
#include "menus/modifier_keys.h"
#include "menus/text_typing.h"
#include "platform/key_names.h"
#include "sprites/draw_priority.h"

namespace gw {

namespace {

struct QuadPlace {
    FormPicture picture;
    float x, y, width, height;
    int priority;
};

constexpr QuadPlace kBackground{kOptionsPanel, -20, 120, 500, 400, kPriorityPanel};
constexpr QuadPlace kHeading{kOptionsHeading, 420, 100, 400, 100, kPriorityPanelPart};

// In the order of FocusQuads.
constexpr std::array<QuadPlace, 7> kFocusQuads{{
    {kDisplayFocus, 5, 146, 450, 80, kPriorityPanelPart},
    {kMusicFocus, -38, 190, 450, 80, kPriorityPanelPart},
    {kSoundFocus, -44, 236, 450, 80, kPriorityPanelPart},
    {kTextFieldFrame, -2, 317, 450, 80, kPriorityPanelPart},
    {kKeepKeyFrame, -4, 409, 450, 80, kPriorityPanelPart},
    {kCountryLabelFocus, 6, 278, 450, 80, kPriorityPanelPart},
    {kKeepKeyLabelFocus, 3, 370, 450, 80, kPriorityPanelPart},
}};
// The item each focus quad belongs to, by the same index as kFocusQuads. Quads 3 and 5 both give
// 4, so focusing the country lights its frame and its label together; quads 4 and 6 do the same
// for item 5.
constexpr std::array<std::uint8_t, 7> kFocusQuadItem{1, 2, 3, 4, 5, 4, 5};

// One row both builds a button and says what a click on it does: row 1 carries item 1 and value 0,
// so ChooseButton sets Windowed to 0.
struct ButtonPlace {
    FormButtonPictures pictures;
    float x, y, width, height, marginX, marginY;
    std::uint8_t item;   // the item the button sets
    std::uint8_t value;  // and the value it sets it to
};

// In the order of ButtonIndex.
constexpr std::array<ButtonPlace, 6> kButtons{{
    {kWindowButton, 109, 161, 200, 50, 25, 15, 1, 1},
    {kFullScreenButton, 254, 162, 200, 50, 30, 20, 1, 0},
    {kOnButton, 184, 206, 100, 50, 15, 15, 2, 1},
    {kOffButton, 256, 207, 100, 50, 15, 15, 2, 0},
    {kOnButton, 180, 250, 100, 50, 15, 15, 3, 1},
    {kOffButton, 258, 250, 100, 50, 15, 15, 3, 0},
}};

// The rows of items 1 to 5 in virtual-screen pixels, right and bottom
// excluded; hover and click use the same ones.
struct Area {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};
constexpr std::array<Area, 5> kItemAreas{{
    {51, 166, 410, 205},
    {51, 211, 320, 250},
    {51, 256, 320, 295},
    {51, 301, 410, 375},
    {71, 386, 390, 465},
}};

// The item whose row holds the point; 0 outside them all.
std::uint8_t ItemAt(const PointerPosition& p) {
    // Items count from 1, so the index is raised by one: the point (100, 220) misses the first
    // row, which ends at 205, lies in the second and gives 2. The rows leave gaps, so y 208 gives
    // 0.
    for (std::size_t i = 0; i < kItemAreas.size(); ++i)
        if (kItemAreas[i].Contains(p.px, p.py)) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

constexpr TColour kNormal{1, 0.2f, 0.2f, 1};
constexpr TColour kHighlight{1, 1, 0, 1};

void SetPrintColour(Engine& e, const TColour& c) {
    e.iPrintColorSet(c.r, c.g, c.b, c.a);
}

// Digits, Backspace, Tab, letters, brackets, F1..F12 and the code after
// F10. Escape, Enter, the modifiers and the cursor keys would lock the
// player out of the capture, so they are never taken.
bool CanBeKeepKey(int code) {
    // Scan codes run along the keyboard rows, not the alphabet, so each row is tested by its two
    // ends: kKeyA to kKeyL is the home row, kKeyZ to kKeyM the one below.
    return (code >= kKey1 && code <= kKeyRightBracket) || (code >= kKeyA && code <= kKeyL) ||
           (code >= kKeyZ && code <= kKeyM) || (code >= kKeyF1 && code <= kKeyNumLock) || code == kKeyF11 ||
           code == kKeyF12;
}

// A damaged byte reads as off, the way the buttons show it.
void Flip(std::uint8_t& flag) {
    flag = flag == 1 ? 0 : 1;
}

// The quad is shown from the start but at alpha 0; from then on the panel appears and disappears
// by alpha alone.
TMeshSprite MakeQuad(MenuHost& host, const QuadPlace& q) {
    TMeshSprite s = FormQuad(host, q.picture, q.x, q.y, q.width, q.height, q.priority);
    s.SetAlpha(0);
    s.Show();
    return s;
}

TMeshButton MakeButton(MenuHost& host, const ButtonPlace& b) {
    TMeshButton button = FormButton(host, b.pictures, b.x, b.y, b.width, b.height, kPriorityPanelPart);
    button.Show();
    button.SetBaseAlpha(0);
    button.SetMargins(b.marginX, b.marginY);
    return button;
}

}  // namespace

void TOptMenu::Construct() {
    CreateResources();
    Focus = 1;
    // ToggleItem flips this flag and relies on its starting value, so it has to start false, with
    // no change of mode pending.
    host_.SetDisplayModeChanged(false);
    CaretTime = 0;
    CaretPeriod = 0.5;
    CaretOn = false;
}

void TOptMenu::CreateResources() {
    // The new quads start at alpha 0, so the fade must start over with them. Left resting at 100,
    // Step would return false and nothing would raise their alpha.
    Panel = PanelFade{};
    Background = MakeQuad(host_, kBackground);
    Heading = MakeQuad(host_, kHeading);
    // Each pair of buttons is followed by its item's focus quad, so the quad
    // draws over the bases and under the glows.
    for (std::size_t item = 0; item < 3; ++item) {
        // Item 0 takes buttons 0 and 1, item 2 takes buttons 4 and 5; GlowChoices counts on the
        // same pairing.
        Buttons[2 * item] = MakeButton(host_, kButtons[2 * item]);
        Buttons[2 * item + 1] = MakeButton(host_, kButtons[2 * item + 1]);
        FocusQuads[item] = MakeQuad(host_, kFocusQuads[item]);
    }
    for (std::size_t i = 3; i < FocusQuads.size(); ++i) FocusQuads[i] = MakeQuad(host_, kFocusQuads[i]);
}

// Starts the fade without touching the game state. The caller has to set an options state as well,
// or Update fades the panel in but prints no text.
void TOptMenu::Open() {
    Panel.Open();
}

void TOptMenu::Close() {
    // CountryKeys changes the country without saving it, so this call is what keeps a name typed
    // since the last save.
    host_.SaveSettings();
    Panel.Close();
}

void TOptMenu::Leave() {
    // Once the state is gsMainMenu, Update returns before its own iPrintsHide, so the panel's text
    // has to be taken away here.
    host_.engine().iPrintsHide();
    Close();
    host_.SetGameState(gsMainMenu);
    host_.Menus().MainMenu.ShowButtons();
}

// Expects Focus in 1 to 5 and wraps at both ends: up from 1 gives 5, down from 5 gives 1.
void TOptMenu::MoveFocus(bool up) {
    if (up)
        Focus = Focus == 1 ? 5 : Focus == 5 ? 4 : Focus - 1;
    else
        Focus = Focus == 1 ? 2 : Focus == 5 ? 1 : Focus + 1;
    host_.StartHoverSound();
}

// From the country field and the capture the cursor keys step without
// wrapping, and never off the five items.
void TOptMenu::StepFocus(int step) {
    // Hover can move Focus while the country is typed, so the step starts from wherever it stands
    // now: 4 + 1 gives 5, and 5 + 1 is held at 5.
    Focus = static_cast<std::uint8_t>(std::clamp(Focus + step, 1, 5));
}

// Takes items 1 to 3 only; anything above 2 would flip the sound, so the callers test the range
// first.
void TOptMenu::ToggleItem(std::uint8_t item) {
    TSettings& edit = host_.Data().EditSettings;
    if (item == 1) {
        Flip(edit.Windowed);
        // Flipped along with the setting, not set to true: two toggles bring back the first mode,
        // and then no restart is due.
        host_.SetDisplayModeChanged(!host_.DisplayModeChanged());
    } else if (item == 2) {
        Flip(edit.MusicOn);
    } else {
        Flip(edit.SoundOn);
    }
    host_.SaveSettings();
}

void TOptMenu::ChooseButton(int button) {
    // Unlike ToggleItem this writes a fixed value, so choosing the button already in use leaves
    // the setting as it was.
    const ButtonPlace& b = kButtons[static_cast<std::size_t>(button)];
    TSettings& edit = host_.Data().EditSettings;
    if (b.item == 1) {
        edit.Windowed = b.value;
        // The mode already in use needs no restart.
        host_.SetDisplayModeChanged(host_.Data().Settings.Windowed != b.value);
    } else {
        (b.item == 2 ? edit.MusicOn : edit.SoundOn) = b.value;
        // A music or sound button also ends country typing or a key capture; the display pair
        // leaves the state alone.
        host_.SetGameState(gsOptions);
    }
    host_.SaveSettings();
}

void TOptMenu::Keys() {
    // The state is read once, so a key that changes it is not handled again in the new state: the
    // Enter that opens the country field is not also the Enter that closes it.
    switch (host_.State()) {
        case gsOptions:
            return PanelKeys();
        case gsOptionsCountry:
            return CountryKeys();
        case gsBossKeyCapture:
            return CaptureKeys();
        default:
            return;
    }
}

void TOptMenu::PanelKeys() {
    const Engine& e = host_.engine();
    if (e.iKeyClick(kKeyEscape)) {
        Leave();
        return;  // the panel is gone; the other keys of the frame find nothing
    }
    if (e.iKeyClick(kKeyUp)) MoveFocus(true);
    if (e.iKeyClick(kKeyDown)) MoveFocus(false);
    // These items have two values each, so Left and Right do the same, and both in one frame
    // toggle once. The country and the Keep Key ignore them.
    if ((e.iKeyClick(kKeyLeft) || e.iKeyClick(kKeyRight)) && Focus >= 1 && Focus <= 3) {
        ToggleItem(Focus);
        host_.PlayClickSound();
    }
    if (e.iKeyClick(kKeyEnter)) {
        host_.PlayClickSound();
        if (Focus >= 1 && Focus <= 3)
            ToggleItem(Focus);
        else if (Focus == 4)
            host_.SetGameState(gsOptionsCountry);
        else if (Focus == 5)
            host_.SetGameState(gsBossKeyCapture);
        // DrawCountry flips the caret as soon as its period has run out, and CaretTime stands
        // still outside the country field. Starting from off, that first flip makes the caret
        // appear.
        CaretOn = false;
    }
}

void TOptMenu::CountryKeys() {
    const Engine& e = host_.engine();
    if (e.iKeyClick(kKeyEscape)) Leave();
    const int key = LowestClickedKey(e);
    if (key == 0) return;

    // The field gets the key first; only a key it did not take can be a command. Up and Down leave
    // the field and move the focus, Enter leaves it where it is.
    const bool typed = TypeKey(host_.Data().EditSettings.Country, key, e.KeyClickShifted(key));
    if (!typed && (key == kKeyUp || key == kKeyDown)) {
        host_.SetGameState(gsOptions);
        StepFocus(key == kKeyUp ? -1 : +1);
    } else if (!typed && key == kKeyEnter) {
        host_.SetGameState(gsOptions);
    }
    host_.PlayClickSound();
}

void TOptMenu::CaptureKeys() {
    const Engine& e = host_.engine();
    if (e.iKeyClick(kKeyUp)) {
        host_.SetGameState(gsOptions);
        StepFocus(-1);
    }
    if (e.iKeyClick(kKeyDown)) {
        host_.SetGameState(gsOptions);
        // The Keep Key is the last item, so Down goes round to the first, as MoveFocus does from
        // 5.
        Focus = 1;
    }
    // Pressed alone, neither key passes CanBeKeepKey, so the test below returns before the
    // settings are touched and the old Keep Key stays.
    if (e.iKeyClick(kKeyEnter) || e.iKeyClick(kKeyEscape)) host_.SetGameState(gsOptions);

    const int key = LowestClickedKey(e);
    if (!CanBeKeepKey(key)) return;  // a modifier alone keeps the capture waiting
    TSettings& edit = host_.Data().EditSettings;
    // The modifiers are read at the moment the key is clicked: F pressed with Ctrl held stores the
    // code of F, Ctrl 1, Alt 0 and Shift 0.
    edit.KeepKeyCode = static_cast<std::uint8_t>(key);
    edit.KeepKeyAlt = AltHeld(e) ? 1 : 0;
    edit.KeepKeyShift = ShiftHeld(e) ? 1 : 0;
    edit.KeepKeyCtrl = CtrlHeld(e) ? 1 : 0;
    host_.SetGameState(gsOptions);
    host_.SaveSettings();
    host_.PlayClickSound();
}

void TOptMenu::Hover(const PointerPosition& p) {
    const std::uint8_t before = Focus;
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i].HitTest(p.px, p.py)) {
            Focus = kButtons[i].item;
            Buttons[i].GlowIn();
        } else {
            Buttons[i].GlowOut();
        }
    }
    // The row has the last word over the buttons. A point outside all of them leaves Focus as it
    // was, and comparing with the old value keeps the sound to real changes.
    if (const std::uint8_t item = ItemAt(p)) Focus = item;
    if (Focus != before) host_.PlayHoverSound();
}

void TOptMenu::Click(const PointerPosition& p) {
    CaretOn = false;
    // The buttons do not overlap, so the first hit is the only one.
    const auto button = std::find_if(Buttons.begin(), Buttons.end(),
                                     [&](const TMeshButton& b) { return b.HitTest(p.px, p.py); });
    // Buttons are tried before rows because the rows lie beneath them: on the bare row a click
    // flips the item, on a button it sets that button's value.
    if (button != Buttons.end()) {
        ChooseButton(static_cast<int>(button - Buttons.begin()));
    } else {
        const std::uint8_t item = ItemAt(p);
        // Leaves before the click sound, so a click on nothing is silent.
        if (item == 0) return;
        if (item <= 3)
            ToggleItem(item);
        else
            host_.SetGameState(item == 4 ? gsOptionsCountry : gsBossKeyCapture);
    }
    host_.PlayClickSound();
}

void TOptMenu::SetOpacity(float alpha) const {
    Background.SetAlpha(alpha);
    Heading.SetAlpha(alpha);
    for (const TMeshButton& b : Buttons) b.SetAlpha(alpha);
    for (const TMeshSprite& q : FocusQuads) q.SetAlpha(alpha);
}

// The button of the value in use glows, its partner fades.
void TOptMenu::GlowChoices() {
    const TSettings& edit = host_.Data().EditSettings;
    const auto pair = [&](int first, bool firstChosen) {
        // The partner is found as first + 1, so ButtonIndex must keep each pair together with the
        // value 1 first. With MusicOn at 0, button 3 glows and button 2 fades.
        TMeshButton& chosen = Buttons[static_cast<std::size_t>(firstChosen ? first : first + 1)];
        TMeshButton& other = Buttons[static_cast<std::size_t>(firstChosen ? first + 1 : first)];
        chosen.GlowIn();
        other.GlowOut();
    };
    pair(kWindow, edit.Windowed == 1);
    pair(kMusicOn, edit.MusicOn == 1);
    pair(kSoundOn, edit.SoundOn == 1);
    for (TMeshButton& b : Buttons) b.UpdateGlow();
}

void TOptMenu::Update() {
    // Stepped before the state is tested, so that a closing panel goes on fading after Leave has
    // set gsMainMenu.
    if (Panel.Step()) SetOpacity(Panel.Alpha());
    if (!IsOptionsState(host_.State())) return;

    host_.engine().iPrintsHide();
    GlowChoices();
    // Has to follow SetOpacity, which gives all seven quads the panel's opacity; this leaves only
    // those of the focused item visible.
    for (std::size_t i = 0; i < FocusQuads.size(); ++i)
        FocusQuads[i].SetAlpha(kFocusQuadItem[i] == Focus ? 1.0f : 0.0f);
    DrawCountry();
    DrawKeepKey();
}

// Prints text_ in whatever colour was set last, so callers fill text_ and set the colour first.
void TOptMenu::Print(float x, float y, float factor) const {
    const TFloat2 position{x, y}, scale{0.5f, 0.5f};
    host_.engine().iPrint(text_, &position, &scale, factor, host_.TextFont());
}

// The start moves 0.35 to the left for each letter: a country of 6 letters is printed from -7.0 -
// 2.1 = -9.1.
void TOptMenu::DrawCountry() {
    Engine& e = host_.engine();
    const std::string_view country = host_.Data().EditSettings.Country.Text();
    text_.assign(country);
    if (host_.State() == gsOptionsCountry) {
        const double now = e.iSystemTimer();
        if (now - CaretTime > CaretPeriod) {
            CaretTime = now;
            CaretOn = !CaretOn;
        }
        if (CaretOn) text_ += 'I';
        SetPrintColour(e, kHighlight);
    } else {
        SetPrintColour(e, Focus == 4 ? kHighlight : kNormal);
    }
    // Placed by the country alone, so the caret does not shift it.
    Print(static_cast<float>(-7.0 - 0.35 * static_cast<double>(country.size())), -2.38f, 0.25f);
}

// Here the whole line sets the start, modifiers included: "CTRL+F" has 6 characters and begins at
// -7.0 - 1.5 = -8.5, and the line shifts as modifiers are pressed during a capture.
void TOptMenu::DrawKeepKey() {
    Engine& e = host_.engine();
    const TSettings& edit = host_.Data().EditSettings;
    const bool capturing = host_.State() == gsBossKeyCapture;
    // While capturing, the modifiers held now and a question mark for the key.
    const bool ctrl = capturing ? CtrlHeld(e) : edit.KeepKeyCtrl != 0;
    const bool alt = capturing ? AltHeld(e) : edit.KeepKeyAlt != 0;
    const bool shift = capturing ? ShiftHeld(e) : edit.KeepKeyShift != 0;
    text_.clear();
    if (ctrl) text_ += "CTRL+";
    if (alt) text_ += "ALT+";
    if (shift) text_ += "SHIFT+";
    if (capturing)
        text_ += '?';
    else
        text_ += KeyName(edit.KeepKeyCode);
    SetPrintColour(e, Focus == 5 ? kHighlight : kNormal);
    Print(static_cast<float>(-7.0 - 0.25 * static_cast<double>(text_.size())), -6.0f, 0.1f);
}

}  // namespace gw
