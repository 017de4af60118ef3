/*
 * Drives the options panel through simulated frames and checks focus, game state, saved settings,
 * sounds, printed texts and pictures afterwards. A fixture opens the panel over a complete game at
 * its main menu; tests then press keys or move the pointer, which takes effect when a frame is
 * stepped. Changes go into a working copy, EditSettings, and saving is judged by whether the
 * settings file exists and matches both that copy and the live settings. The state tells whether
 * keys move the focus, type the country or choose the Keep Key, so helpers enter those states
 * before the test proper begins. Tables of cases feed the parameterised tests, and the file ends
 * with the fade, the glow and an engine restart.
 */
#include "menus/opt_menu.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "storage/settings.h"
#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

// Cases named by their labels.
constexpr auto ByLabel = [](const auto& test) { return std::string(test.param.label); };

// The options panel open in gsOptions, as the main menu opens it, with no
// settings file until the screen writes one.
class OptMenuTest : public ::testing::Test {
protected:
    // The settings file is removed last, so whatever was written while the world was built or the
    // panel opened is gone. From here on the existence of the file means that the action under
    // test saved.
    OptMenuTest() {
        game.Data.EditSettings = game.Data.Settings;
        opt.Open();
        game.SetGameState(gsOptions);
        std::filesystem::remove(game.Files.SettingsPath());
    }

    // Existence alone is the evidence of a save, which works because the constructor deletes the
    // file. It does not tell a second save from the first; ExpectSavedAndLive() compares the
    // contents for that.
    bool SettingsSaved() const { return std::filesystem::exists(game.Files.SettingsPath()); }
    // The file holds the working copy, and the working copy is live.
    void ExpectSavedAndLive() const {
        std::ifstream in(game.Files.SettingsPath(), std::ios::binary);
        // The whole file is read and compared as bytes, so a wrong length fails as well as a wrong
        // value. Binary mode keeps the stream from translating line ends.
        const Bytes file(std::istreambuf_iterator<char>(in), {});
        const SettingsBytes expected = ToBytes(game.Data.EditSettings);
        EXPECT_EQ(file, Bytes(expected.begin(), expected.end()));
        EXPECT_EQ(game.Data.Settings, game.Data.EditSettings);
    }
    // Goes in by the keyboard: Enter on item 5, the Keep Key. The ASSERT returns from this helper
    // and not from the calling test, so a failed entry is reported here and the caller still runs
    // on.
    void EnterCapture() {
        opt.Focus = 5;
        world.Key(kKeyEnter);
        ASSERT_EQ(game.GameState, gsBossKeyCapture);
    }
    // Item 4 is the country, and Enter on it starts the typing. The focus is left at 4, which the
    // exit cases count from.
    void EnterCountry() {
        opt.Focus = 4;
        world.Key(kKeyEnter);
        ASSERT_EQ(game.GameState, gsOptionsCountry);
    }
    // The panel prints the country, then the Keep Key.
    std::vector<std::string> Texts() { return world.FrameTexts(); }
    // Runs a frame on each call, so keys held beforehand are seen by the panel before its text is
    // read. If the panel does not print exactly two texts, the result is a count such as "(0
    // texts)", which matches no expected key and shows the reason in the failure message.
    std::string KeepKeyText() {
        const std::vector<std::string> texts = Texts();
        return texts.size() == 2 ? texts[1] : "(" + std::to_string(texts.size()) + " texts)";
    }
    // Searches by prefix, since a log entry may carry more after the word.
    bool Minimised() const {
        return std::any_of(world.windows.log.begin(), world.windows.log.end(),
                           [](const std::string& entry) { return entry.starts_with("sysminimize"); });
    }

    // Must stay the first member: the references below are initialised from it in the order of
    // declaration, and it is destroyed after them.
    MenuWorld world;
    GameContext& game = world.game;
    TOptMenu& opt = world.Menus().OptMenu;
    TSettings& edit = game.Data.EditSettings;
};

// --- the Keep Key capture ---

struct CaptureCase {
    const char* label;
    // The modifiers that are already down when the key arrives; they stay down through two frames,
    // the one without the key and the one with it.
    std::vector<int> held;
    int key;
    bool taken;
    const char* shown;  // the Keep Key text afterwards
};

class OptMenuCapture : public OptMenuTest, public ::testing::WithParamInterface<CaptureCase> {};

// Runs one capture from start to end. The modifiers go down first and get a frame of their own,
// then the key is pressed for one frame while they are still held, and they are released only
// after that. Releasing them earlier would lose the flags that the capture has to record.
TEST_P(OptMenuCapture, TakesOnlyKeysThatCanBeTheKeepKey) {
    const CaptureCase& c = GetParam();
    EnterCapture();
    for (int key : c.held) world.Hold(key);
    world.Step();  // the modifiers alone take nothing
    ASSERT_EQ(game.GameState, gsBossKeyCapture);
    world.Key(c.key);
    for (int key : c.held) world.Release(key);

    // Left and right modifiers count as the same flag. For CtrlShiftF5 the list holds the left
    // Ctrl and left Shift, so KeepKeyCtrl and KeepKeyShift are expected to be 1 and KeepKeyAlt 0.
    const auto holds = [&](int key) { return std::ranges::count(c.held, key) > 0; };
    if (c.taken) {
        EXPECT_EQ(game.GameState, gsOptions);
        EXPECT_EQ(edit.KeepKeyCode, c.key);
        EXPECT_EQ(edit.KeepKeyShift, holds(kKeyLeftShift) || holds(kKeyRightShift) ? 1 : 0);
        EXPECT_EQ(edit.KeepKeyAlt, holds(kKeyLeftAlt) || holds(kKeyRightAlt) ? 1 : 0);
        EXPECT_EQ(edit.KeepKeyCtrl, holds(kKeyLeftCtrl) || holds(kKeyRightCtrl) ? 1 : 0);
        ExpectSavedAndLive();
        EXPECT_TRUE(world.Played(game.Scene.ClickSound));
    } else {
        // A refused key leaves the capture waiting, the earlier F12 in place and nothing on disk.
        EXPECT_EQ(game.GameState, gsBossKeyCapture);
        EXPECT_EQ(edit.KeepKeyCode, kKeyF12);
        EXPECT_FALSE(SettingsSaved());
    }
    // The modifiers are up again by now, so a refused key shows a bare "?". The Left case held
    // Shift, yet it expects "?" and not "SHIFT+?", because this text comes from a later frame.
    EXPECT_EQ(KeepKeyText(), c.shown);
}

// The modifiers are printed in the order CTRL, ALT, SHIFT, whatever the side of the keyboard. A
// key without a name can still be taken: Num Lock with Ctrl shows "CTRL+" with nothing after it.
// Space, Caps Lock and the left and right cursor keys are among those refused.
INSTANTIATE_TEST_SUITE_P(
    OptKeys, OptMenuCapture,
    ::testing::Values(
        CaptureCase{"CtrlShiftF5", {kKeyLeftCtrl, kKeyLeftShift}, kKeyF5, true, "CTRL+SHIFT+F5"},
        CaptureCase{"RightAltQ", {kKeyRightAlt}, kKeyQ, true, "ALT+Q"},
        CaptureCase{"AllThree",
                    {kKeyRightCtrl, kKeyLeftAlt, kKeyRightShift},
                    kKeyBackspace,
                    true,
                    "CTRL+ALT+SHIFT+BACKSPACE"},
        CaptureCase{"Digit", {}, kKey1, true, "1"}, CaptureCase{"Bracket", {}, kKeyRightBracket, true, "]"},
        CaptureCase{"F11", {}, kKeyF11, true, "F11"},
        CaptureCase{"NamelessCode69", {}, kKeyNumLock, true, ""},
        CaptureCase{"NamelessCode69WithCtrl", {kKeyLeftCtrl}, kKeyNumLock, true, "CTRL+"},
        CaptureCase{"Space", {}, kKeySpace, false, "?"},
        CaptureCase{"CapsLock", {}, kKeyCapsLock, false, "?"},
        CaptureCase{"BeforeF11", {}, kKeyIntlBackslash, false, "?"},
        CaptureCase{"Left", {kKeyLeftShift}, kKeyLeft, false, "?"},
        CaptureCase{"Right", {}, kKeyRight, false, "?"}),
    ByLabel);

// Each reading of the text is a frame, so the three checks follow the modifiers as they go down
// and up. Shift is pressed first but is printed last, after CTRL and ALT, and releasing them
// leaves the capture open with F12 still stored.
TEST_F(OptMenuTest, AModifierAloneKeepsTheCaptureWaitingAndShowsWhatIsHeld) {
    EnterCapture();
    world.Hold(kKeyLeftShift);
    EXPECT_EQ(KeepKeyText(), "SHIFT+?");
    world.Hold(kKeyRightCtrl);
    world.Hold(kKeyLeftAlt);
    EXPECT_EQ(KeepKeyText(), "CTRL+ALT+SHIFT+?");
    world.Release(kKeyLeftShift);
    world.Release(kKeyRightCtrl);
    world.Release(kKeyLeftAlt);
    EXPECT_EQ(KeepKeyText(), "?");
    EXPECT_EQ(game.GameState, gsBossKeyCapture);
    EXPECT_EQ(edit.KeepKeyCode, kKeyF12);
}

struct CaptureExit {
    int key;
    std::uint8_t focus;  // from Keep Key
};

class OptMenuCaptureExit : public OptMenuTest, public ::testing::WithParamInterface<CaptureExit> {};

// Enter is a way out here and not a key to be captured, and so are Escape, Up and Down. From item
// 5, Up steps to 4 and Down goes round to 1, while Enter and Escape leave the focus on 5. The text
// is "F12" again and no longer the "?" of the waiting capture.
TEST_P(OptMenuCaptureExit, ReturnsToThePanelKeepingTheOldKey) {
    EnterCapture();
    world.Key(GetParam().key);
    EXPECT_EQ(game.GameState, gsOptions);
    EXPECT_EQ(opt.Focus, GetParam().focus);
    EXPECT_EQ(edit.KeepKeyCode, kKeyF12);
    EXPECT_EQ(KeepKeyText(), "F12");
}

INSTANTIATE_TEST_SUITE_P(OptKeys, OptMenuCaptureExit,
                         ::testing::Values(CaptureExit{kKeyUp, 4}, CaptureExit{kKeyDown, 1},
                                           CaptureExit{kKeyEnter, 5}, CaptureExit{kKeyEscape, 5}));

struct KeepKeyShown {
    // Declared as shift, alt, ctrl, which is not the order on screen: {1, 0, 0, kKey1} means
    // SHIFT+1. Swapping two values in a case gives a wrong test without a compile error.
    std::uint8_t shift, alt, ctrl, code;
    const char* text;
};

class OptMenuKeepKeyText : public OptMenuTest, public ::testing::WithParamInterface<KeepKeyShown> {};

// Writes the fields straight into the working copy without saving, so the text can match only if
// the panel reads that copy when it prints.
TEST_P(OptMenuKeepKeyText, ShowsTheWorkingCopy) {
    const KeepKeyShown& k = GetParam();
    edit.KeepKeyShift = k.shift;
    edit.KeepKeyAlt = k.alt;
    edit.KeepKeyCtrl = k.ctrl;
    edit.KeepKeyCode = k.code;
    EXPECT_EQ(KeepKeyText(), k.text);
}

INSTANTIATE_TEST_SUITE_P(OptSettings, OptMenuKeepKeyText,
                         ::testing::Values(KeepKeyShown{0, 0, 0, kKeyF12, "F12"},
                                           KeepKeyShown{1, 1, 1, kKeyQ, "CTRL+ALT+SHIFT+Q"},
                                           KeepKeyShown{1, 0, 0, kKey1, "SHIFT+1"},
                                           KeepKeyShown{0, 1, 0, kKeyNumLock, "ALT+"},
                                           KeepKeyShown{0, 0, 0, kKeyUp, ""}));

// --- the country ---

struct TypingCase {
    const char* label;
    std::vector<std::vector<int>> frames;  // the keys pressed together in each frame
    const char* country;
};

class OptMenuTyping : public OptMenuTest, public ::testing::WithParamInterface<TypingCase> {};

// The keys of a frame go down before the step and up after it, so a letter held with Shift is seen
// together with it. In the first case Shift and P share a frame and give "P"; the next four frames
// have no Shift and give "aris".
TEST_P(OptMenuTyping, TypesIntoTheCountry) {
    EnterCountry();
    for (const std::vector<int>& keys : GetParam().frames) {
        for (int key : keys) world.Hold(key);
        world.Step();
        for (int key : keys) world.Release(key);
    }
    EXPECT_EQ(edit.Country.Text(), GetParam().country);
    EXPECT_EQ(game.GameState, gsOptionsCountry);
    EXPECT_FALSE(SettingsSaved());  // until the screen is left
}

// The country stops at ten characters: a to k are typed, and k is dropped. When two letters arrive
// in one frame, the one with the lower key code is typed, so W and Q together give "q" although W
// was pressed first.
INSTANTIATE_TEST_SUITE_P(
    OptKeys, OptMenuTyping,
    ::testing::Values(
        TypingCase{
            "ShiftPThenSmallLetters", {{kKeyLeftShift, kKeyP}, {kKeyA}, {kKeyR}, {kKeyI}, {kKeyS}}, "Paris"},
        TypingCase{"EleventhLetterIgnored",
                   {{kKeyA},
                    {kKeyB},
                    {kKeyC},
                    {kKeyD},
                    {kKeyE},
                    {kKeyF},
                    {kKeyG},
                    {kKeyH},
                    {kKeyI},
                    {kKeyJ},
                    {kKeyK}},
                   "abcdefghij"},
        TypingCase{"RightShift", {{kKeyRightShift, kKeyZ}}, "Z"},
        TypingCase{"DigitsAndSpaceAddNothing", {{kKey1}, {kKey0}, {kKeySpace}, {kKeyMinus}}, ""},
        TypingCase{"BackspaceRemovesTheLast", {{kKeyA}, {kKeyB}, {kKeyBackspace}}, "a"},
        TypingCase{"BackspaceOnEmpty", {{kKeyBackspace}}, ""},
        TypingCase{"OnlyTheLowestKeyOfAFrame", {{kKeyW, kKeyQ}}, "q"}),
    ByLabel);

struct CountryExit {
    int key;
    std::uint8_t state, focus;  // from the country
};

class OptMenuCountryExit : public OptMenuTest, public ::testing::WithParamInterface<CountryExit> {};

// Starts from item 4, where EnterCountry() leaves the focus: Up gives 3 and Down gives 5. Enter
// stays on 4 in the panel, and Escape leaves for the main menu without moving the focus. These
// ways out play the click sound, not the hover sound of ordinary focus moves.
TEST_P(OptMenuCountryExit, CursorKeysStepWithoutWrapping) {
    EnterCountry();
    world.Key(GetParam().key);
    EXPECT_EQ(game.GameState, GetParam().state);
    EXPECT_EQ(opt.Focus, GetParam().focus);
    EXPECT_TRUE(world.Played(game.Scene.ClickSound));
}

INSTANTIATE_TEST_SUITE_P(OptKeys, OptMenuCountryExit,
                         ::testing::Values(CountryExit{kKeyUp, gsOptions, 3},
                                           CountryExit{kKeyDown, gsOptions, 5},
                                           CountryExit{kKeyEnter, gsOptions, 4},
                                           CountryExit{kKeyEscape, gsMainMenu, 4}));

// The cursor keys from the country or the capture never leave items 1..5.
TEST_F(OptMenuTest, FocusStaysOnTheItemsWhenLeavingTheCountryFromTheEnds) {
    // State and focus are set by hand to reach the ends, since entering by Enter would put the
    // focus on 4 or 5. Up from 1 stays at 1 in both states, and Down from 5 in the country stays
    // at 5, unlike in the capture, where it goes round to 1.
    game.SetGameState(gsOptionsCountry);
    opt.Focus = 1;
    world.Key(kKeyUp);
    EXPECT_EQ(opt.Focus, 1);
    game.SetGameState(gsOptionsCountry);
    opt.Focus = 5;
    world.Key(kKeyDown);
    EXPECT_EQ(opt.Focus, 5);
    game.SetGameState(gsBossKeyCapture);
    opt.Focus = 1;
    world.Key(kKeyUp);
    EXPECT_EQ(opt.Focus, 1);
}

TEST_F(OptMenuTest, TheCaretBlinksWhileTheCountryIsTyped) {
    edit.Country.Assign("Oslo");
    EXPECT_EQ(Texts().front(), "Oslo");
    EnterCountry();
    std::vector<std::string> seen;
    for (int frame = 0; frame < 150; ++frame) seen.push_back(Texts().front());
    // Runs of equal frames between two toggles: just over half a second.
    std::vector<int> runs{1};
    // Collapses the 150 readings into lengths of equal stretches. If the first stretch lasted one
    // frame, the list would be 1, 38, 38, 38, 35.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] == seen[i - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    // At least four runs guarantee two whole ones in the middle. The first and last are left out
    // of the length check, because the readings may start or stop partway through a blink.
    ASSERT_GE(runs.size(), 4u);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 38) << "run " << i;
    for (const std::string& text : seen) EXPECT_TRUE(text == "Oslo" || text == "OsloI") << text;
    world.Key(kKeyEnter);
    EXPECT_EQ(Texts().front(), "Oslo");
}

// --- the panel's keys ---

struct FocusMove {
    std::uint8_t from;
    int key;
    std::uint8_t to;
};

class OptMenuFocusKeys : public OptMenuTest, public ::testing::WithParamInterface<FocusMove> {};

// Down from 5 goes to 1 and Up from 1 goes to 5, unlike the keys in the country, which stop at the
// ends.
TEST_P(OptMenuFocusKeys, UpAndDownWrap) {
    opt.Focus = GetParam().from;
    // Called for its side effect: it stops a hover sound that may still be playing, so the later
    // check hears the one made by this key.
    world.Played(game.Scene.HoverSound);
    world.Key(GetParam().key);
    EXPECT_EQ(opt.Focus, GetParam().to);
    EXPECT_TRUE(world.Played(game.Scene.HoverSound));
    EXPECT_EQ(game.GameState, gsOptions);
}

INSTANTIATE_TEST_SUITE_P(OptKeys, OptMenuFocusKeys,
                         ::testing::Values(FocusMove{1, kKeyUp, 5}, FocusMove{5, kKeyUp, 4},
                                           FocusMove{3, kKeyUp, 2}, FocusMove{1, kKeyDown, 2},
                                           FocusMove{4, kKeyDown, 5}, FocusMove{5, kKeyDown, 1}));

struct KeyToggle {
    std::uint8_t focus;
    int key;
    // A pointer to member lets one test body serve both switches: edit.*t.field is MusicOn or
    // SoundOn, depending on the case.
    std::uint8_t TSettings::*field;
};

class OptMenuToggleKeys : public OptMenuTest, public ::testing::WithParamInterface<KeyToggle> {};

// The same key is pressed twice to show that it flips the value and does not set a fixed one: a
// switch at 1 goes to 0 and back to 1. After both presses the file, the working copy and the live
// settings must agree, and no restart may be requested.
TEST_P(OptMenuToggleKeys, ToggleAndSaveAtOnce) {
    const KeyToggle& t = GetParam();
    opt.Focus = t.focus;
    const std::uint8_t before = edit.*t.field;
    world.Key(t.key);
    EXPECT_EQ(edit.*t.field, before == 1 ? 0 : 1);
    ExpectSavedAndLive();
    EXPECT_EQ(game.GameState, gsOptions);
    EXPECT_EQ(game.Loop.Request, LoopRequest::None);
    world.Key(t.key);
    EXPECT_EQ(edit.*t.field, before);
    ExpectSavedAndLive();
}

INSTANTIATE_TEST_SUITE_P(OptKeys, OptMenuToggleKeys,
                         ::testing::Values(KeyToggle{2, kKeyLeft, &TSettings::MusicOn},
                                           KeyToggle{2, kKeyEnter, &TSettings::MusicOn},
                                           KeyToggle{3, kKeyRight, &TSettings::SoundOn},
                                           KeyToggle{3, kKeyEnter, &TSettings::SoundOn}));

// The display switch differs from music and sound: besides saving, it leaves the screen, sets
// OptionsModeChanged, asks the loop for a display mode switch and minimises the window. The
// settings must already be saved and live at that point, because the request is for a restart in
// the new mode.
TEST_F(OptMenuTest, ADisplayToggleByKeyRestartsInTheOtherModeFromTheMainMenu) {
    ASSERT_EQ(game.Data.Settings.Windowed, 0);
    opt.Focus = 1;
    world.Key(kKeyRight);
    EXPECT_EQ(edit.Windowed, 1);
    EXPECT_TRUE(game.OptionsModeChanged);
    ExpectSavedAndLive();
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_EQ(game.Loop.Request, LoopRequest::DisplayModeSwitch);
    EXPECT_TRUE(Minimised());
}

// Music and sound toggles save at once, so the missing file shows that no setting was touched. The
// state check rules out that Left or Right opened the typing or the capture, as Enter would.
TEST_F(OptMenuTest, LeftAndRightDoNothingOnTheCountryAndTheKeepKey) {
    for (std::uint8_t focus : {4, 5}) {
        opt.Focus = focus;
        world.Key(kKeyLeft);
        world.Key(kKeyRight);
    }
    EXPECT_FALSE(SettingsSaved());
    EXPECT_EQ(game.GameState, gsOptions);
    EXPECT_FALSE(world.Played(game.Scene.ClickSound));
}

// The music has to be playing first, otherwise the silence after the first Enter would prove
// nothing. The second Enter must start it again without leaving the screen.
TEST_F(OptMenuTest, MusicOffStopsTheMenuMusicAndOnStartsIt) {
    ASSERT_TRUE(world.engine.SoundIsPlaying(game.Scene.MenuMusic));
    opt.Focus = 2;
    world.Key(kKeyEnter);
    EXPECT_EQ(game.Data.Settings.MusicOn, 0);
    EXPECT_FALSE(world.engine.SoundIsPlaying(game.Scene.MenuMusic));
    world.Key(kKeyEnter);
    EXPECT_EQ(game.Data.Settings.MusicOn, 1);
    EXPECT_TRUE(world.engine.SoundIsPlaying(game.Scene.MenuMusic));
}

// The screen is gone: keys of the same frame do not act on it.
TEST_F(OptMenuTest, EscapeEndsTheFrameOfKeys) {
    opt.Focus = 4;
    // Enter on item 4 would open the country and Up would move the focus to 3. The main menu state
    // and a focus still at 4 show that neither acted after Escape.
    world.Keys({kKeyEscape, kKeyEnter, kKeyUp});
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_EQ(opt.Focus, 4);
}

// --- the pointer ---

struct HoverCase {
    const char* label;
    float x, y;  // virtual-screen pixels
    std::uint8_t from, to;
};

class OptMenuHover : public OptMenuTest, public ::testing::WithParamInterface<HoverCase> {};

// The old hover sound is stopped before the pointer moves. A sound is then expected only when the
// focus changes, so resting on the item that already has it is silent.
TEST_P(OptMenuHover, FocusesTheItemUnderThePointer) {
    const HoverCase& h = GetParam();
    opt.Focus = h.from;
    world.Played(game.Scene.HoverSound);
    world.PointAt(h.x, h.y);
    EXPECT_EQ(opt.Focus, h.to);
    EXPECT_EQ(world.Played(game.Scene.HoverSound), h.from != h.to);
}

INSTANTIATE_TEST_SUITE_P(OptPoints, OptMenuHover,
                         ::testing::Values(HoverCase{"DisplayRowLeftEdge", 51.5f, 166.5f, 3, 1},
                                           HoverCase{"LeftOfTheDisplayRow", 50.5f, 170.5f, 3, 3},
                                           HoverCase{"DisplayRowRightEdge", 409.5f, 204.5f, 3, 1},
                                           HoverCase{"RightOfTheDisplayRow", 410.5f, 200.5f, 3, 3},
                                           HoverCase{"AboveTheDisplayRow", 100.5f, 165.5f, 3, 3},
                                           HoverCase{"FullScreenButtonBeyondTheRow", 415.5f, 187.5f, 3, 1},
                                           HoverCase{"MusicRow", 100.5f, 230.5f, 1, 2},
                                           HoverCase{"MusicOffButtonBeyondTheRow", 330.5f, 232.5f, 1, 2},
                                           HoverCase{"SoundRow", 100.5f, 270.5f, 1, 3},
                                           HoverCase{"SoundOffButtonBeyondTheRow", 335.5f, 275.5f, 1, 3},
                                           HoverCase{"CountryRow", 100.5f, 340.5f, 1, 4},
                                           HoverCase{"KeepKeyRowLeftEdge", 71.5f, 420.5f, 1, 5},
                                           HoverCase{"LeftOfTheKeepKeyRow", 70.5f, 420.5f, 1, 1},
                                           HoverCase{"SameItemNoSound", 100.5f, 340.5f, 4, 4}),
                         ByLabel);

struct ClickCase {
    const char* label;
    float x, y;       // virtual-screen pixels
    TGameState from;  // the state clicked in
    // The values expected after the click, counted from 0, 1, 1 before it.
    std::uint8_t windowed, music, sound;
    std::uint8_t state;
    bool saved, restart, clickSound;
};

class OptMenuClick : public OptMenuTest, public ::testing::WithParamInterface<ClickCase> {};

// Starting in full screen with music and sound on.
TEST_P(OptMenuClick, ActsOnTheButtonOrRowUnderThePointer) {
    const ClickCase& c = GetParam();
    ASSERT_EQ(game.Data.Settings.Windowed, 0);
    game.SetGameState(c.from);
    world.ClickAt(c.x, c.y);
    EXPECT_EQ(edit.Windowed, c.windowed);
    EXPECT_EQ(edit.MusicOn, c.music);
    EXPECT_EQ(edit.SoundOn, c.sound);
    EXPECT_EQ(game.GameState, c.state);
    EXPECT_EQ(SettingsSaved(), c.saved);
    if (c.saved) ExpectSavedAndLive();
    EXPECT_EQ(game.Loop.Request, c.restart ? LoopRequest::DisplayModeSwitch : LoopRequest::None);
    EXPECT_EQ(world.Played(game.Scene.ClickSound), c.clickSound);
}

// A row flips its value, while a button sets one, and a button whose value is already in use still
// saves and clicks. Turning the sound off silences the very click that did it, so the setting must
// act before the sound is played. The country and Keep Key rows change the state and save nothing.
INSTANTIATE_TEST_SUITE_P(
    OptPoints, OptMenuClick,
    ::testing::Values(
        ClickCase{"WindowButton", 209, 186, gsOptions, 1, 1, 1, gsMainMenu, true, true, true},
        ClickCase{"FullScreenInUse", 354, 187, gsOptionsCountry, 0, 1, 1, gsOptionsCountry, true, false,
                  true},
        ClickCase{"MusicOffButton", 306, 232, gsOptionsCountry, 0, 0, 1, gsOptions, true, false, true},
        ClickCase{"MusicOnInUse", 234, 231, gsBossKeyCapture, 0, 1, 1, gsOptions, true, false, true},
        ClickCase{"SoundOffSilencesClick", 308, 275, gsOptions, 0, 1, 0, gsOptions, true, false, false},
        ClickCase{"SoundOnInUse", 230, 275, gsOptions, 0, 1, 1, gsOptions, true, false, true},
        ClickCase{"DisplayRow", 60.5f, 190.5f, gsOptions, 1, 1, 1, gsMainMenu, true, true, true},
        ClickCase{"MusicRow", 60.5f, 230.5f, gsOptionsCountry, 0, 0, 1, gsOptionsCountry, true, false, true},
        ClickCase{"SoundRow", 60.5f, 275.5f, gsOptions, 0, 1, 0, gsOptions, true, false, false},
        ClickCase{"CountryRow", 60.5f, 340.5f, gsBossKeyCapture, 0, 1, 1, gsOptionsCountry, false, false,
                  true},
        ClickCase{"KeepKeyRow", 100.5f, 420.5f, gsOptions, 0, 1, 1, gsBossKeyCapture, false, false, true},
        ClickCase{"LeftOfKeepKeyRow", 70.5f, 420.5f, gsOptions, 0, 1, 1, gsOptions, false, false, false},
        ClickCase{"Nowhere", 30.5f, 560.5f, gsOptionsCountry, 0, 1, 1, gsOptionsCountry, false, false,
                  false}),
    ByLabel);

TEST_F(OptMenuTest, AClickSwitchesTheCaretOff) {
    opt.CaretOn = true;
    PointerPosition nowhere;
    nowhere.px = 30;
    nowhere.py = 560;
    // Calls Click() directly with the same spot as the "Nowhere" case, so the caret goes off even
    // when the click hits no item.
    opt.Click(nowhere);
    EXPECT_FALSE(opt.CaretOn);
}

// --- leaving, the fade and the pictures ---

enum class WayOut { EscapeOnThePanel, EscapeInTheCountry, MainMenuHelp, MainMenuOptions };

class OptMenuWayOut : public OptMenuTest, public ::testing::WithParamInterface<WayOut> {};

// The country is changed in the working copy alone, so it can reach the live settings and the file
// only through the save made on leaving. Help and Options on the main menu answer while the panel
// is open, and clicking Options again closes it.
TEST_P(OptMenuWayOut, SavesTheWorkingCopy) {
    edit.Country.Assign("Oslo");
    TMainMenu& main = world.Menus().MainMenu;
    switch (GetParam()) {
        case WayOut::EscapeOnThePanel:
            world.Key(kKeyEscape);
            break;
        case WayOut::EscapeInTheCountry:
            EnterCountry();
            world.Key(kKeyEscape);
            break;
        case WayOut::MainMenuHelp:
            world.ClickOn(main.Buttons[TMainMenu::kHelp]);
            break;
        case WayOut::MainMenuOptions:
            world.ClickOn(main.Buttons[TMainMenu::kOptions]);
            break;
    }
    EXPECT_FALSE(opt.Shown());
    EXPECT_EQ(game.Data.Settings.Country.Text(), "Oslo");
    ExpectSavedAndLive();
}

INSTANTIATE_TEST_SUITE_P(OptWays, OptMenuWayOut,
                         ::testing::Values(WayOut::EscapeOnThePanel, WayOut::EscapeInTheCountry,
                                           WayOut::MainMenuHelp, WayOut::MainMenuOptions));

// The state changes and the texts vanish in the frame of Escape, while the pictures take further
// frames to fade from 100 to 0. The background still counts as shown at the end: the panel is made
// transparent, not hidden.
TEST_F(OptMenuTest, EscapeFadesThePanelOutToTheMainMenu) {
    world.Steps(50);
    EXPECT_EQ(opt.Panel.Fade, 100);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(opt.Background.Mesh), 1.0f);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(opt.Buttons[TOptMenu::kSoundOff].Base.Mesh), 1.0f);
    world.Key(kKeyEscape);
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_TRUE(Texts().empty());
    world.Steps(60);
    EXPECT_EQ(opt.Panel.Fade, 0);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(opt.Background.Mesh), 0.0f);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(opt.Heading.Mesh), 0.0f);
    EXPECT_TRUE(world.Shown(opt.Background));
}

TEST_F(OptMenuTest, OnlyTheFocusedItemsQuadsShow) {
    // Maps quad index to item. Items 4 and 5 have two quads each, so with focus 4 the quads 3 and
    // 5 are opaque and the other five are transparent. A new quad needs an entry here, since the
    // loop runs over FocusQuads.
    constexpr std::uint8_t kItemOfQuad[] = {1, 2, 3, 4, 5, 4, 5};
    for (std::uint8_t focus = 1; focus <= 5; ++focus) {
        opt.Focus = focus;
        world.Step();
        for (std::size_t i = 0; i < opt.FocusQuads.size(); ++i)
            EXPECT_FLOAT_EQ(world.engine.MeshAlpha(opt.FocusQuads[i].Mesh),
                            kItemOfQuad[i] == focus ? 1.0f : 0.0f)
                << "focus " << int(focus) << ", quad " << i;
    }
}

// The pointer over a button does not outshine the value in use.
TEST_F(OptMenuTest, TheButtonsOfTheValuesInUseGlow) {
    edit.SoundOn = 0;
    world.PointAtButton(opt.Buttons[TOptMenu::kWindow]);
    world.Steps(60);
    const auto glow = [&](int b) { return opt.Buttons[static_cast<std::size_t>(b)].GlowLevel; };
    EXPECT_FLOAT_EQ(glow(TOptMenu::kFullScreen), 0.99f);
    EXPECT_FLOAT_EQ(glow(TOptMenu::kMusicOn), 0.99f);
    EXPECT_FLOAT_EQ(glow(TOptMenu::kSoundOff), 0.99f);
    EXPECT_FLOAT_EQ(glow(TOptMenu::kWindow), 0.0f);
    EXPECT_FLOAT_EQ(glow(TOptMenu::kMusicOff), 0.0f);
    EXPECT_FLOAT_EQ(glow(TOptMenu::kSoundOn), 0.0f);
    EXPECT_EQ(opt.Focus, 1);
}

// The panel is closed first, then its fields are given values that a fresh start would be unlikely
// to have. After the engine is closed and opened, SceneConstruction() must build the pictures
// without resetting focus, caret or the mode flag, and the new pictures must start transparent
// because the panel is closed.
TEST_F(OptMenuTest, AnEngineRestartMakesNewPicturesAndKeepsTheRest) {
    world.Key(kKeyEscape);
    opt.Focus = 4;
    opt.CaretOn = true;
    opt.CaretTime = 7;
    game.OptionsModeChanged = true;
    world.engine.i3ImpactClose();
    world.engine.i3ImpactOpen(1, 0);
    SceneConstruction(game);
    EXPECT_EQ(opt.Focus, 4);
    EXPECT_TRUE(opt.CaretOn);
    EXPECT_EQ(opt.CaretTime, 7);
    EXPECT_TRUE(game.OptionsModeChanged);
    EXPECT_FALSE(opt.Shown());
    EXPECT_EQ(opt.Panel.Fade, 0);
    EXPECT_NE(opt.Background.Mesh, 0);
    EXPECT_TRUE(world.Shown(opt.Background) && world.Shown(opt.FocusQuads[6]));
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(opt.Background.Mesh), 0.0f);
    EXPECT_FLOAT_EQ(world.engine.MeshAlpha(opt.Buttons[TOptMenu::kWindow].Base.Mesh), 0.0f);
    EXPECT_EQ(opt.Buttons[TOptMenu::kFullScreen].MarginX, 30);
}

}  // namespace
}  // namespace gw::test
