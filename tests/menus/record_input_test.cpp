/*
 * Exercises the name entry that follows a game over: typing the name and country, moving between
 * the four items, accepting, cancelling, and drawing the texts. The main fixture sets a score and
 * a place by hand and opens the entry; input is then fed frame by frame through the shared world.
 * Accepting has to put the result into the record table and write it to disk before the question
 * about sending is answered, while cancelling has to leave table and file as they were. Focus and
 * game state go together, since the state decides which field takes letters. The last test plays a
 * real game over instead, to check when the entry opens.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "storage/records.h"
#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

// Reads the file unchanged, without translating line ends. A file that cannot be opened gives an
// empty vector, so tests that depend on its contents check the size or write it first.
std::vector<char> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game over with 350 points, which takes place 10 of table 1, and the
// name entry open for it over the frozen level.
class RecordInputTest : public ::testing::Test {
protected:
    // Score, place and country are set before Show(), as a game over would have left them. Show()
    // puts the focus on the name and opens it for typing, which the tests rely on when they send
    // keys straight away.
    RecordInputTest() {
        world.game.MenuMode = 0;
        world.Game().SetScore(350);
        world.game.Data.RecordPlace = 10;
        entry().PlayerCountry.Assign("Peru");
        entry().Show();
    }
    TRecordInputMenu& entry() { return world.Menus().RecordInputMenu; }
    // Returns a reference to the live table, so a test that needs the earlier state must copy it.
    // Place p is at index p - 1.
    TRecordTable& Table1() { return world.game.Data.Records[0]; }
    // Virtual-screen pixel of a point in game units.
    static float Px(double x) { return static_cast<float>((x + 16) * 25); }
    // Game units have their origin at the centre and y pointing up, with 25 pixels to a unit. The
    // point (-4, -6) becomes pixel ((-4 + 16) * 25, (12 + 6) * 25) = (300, 450), the middle of OK.
    static float Py(double y) { return static_cast<float>((12 - y) * 25); }
    // The focus and the state the keys would have left together.
    void FocusOn(std::uint8_t focus) {
        entry().Focus = focus;
        // Items 1 and 2 are the fields and have a typing state each; 3 and 4, OK and Cancel, share
        // gsNameEntry. Setting the focus without the state would let letters go into a field that
        // is not focused.
        world.game.SetGameState(focus == 1 ? gsNameEntryName : focus == 2 ? gsNameEntryCountry : gsNameEntry);
    }

    MenuWorld world;
};

// Keys pressed together in one frame, with a modifier held from the frame
// before.
struct Stroke {
    std::vector<int> keys;
    // 0 means no modifier.
    int held = 0;
};

struct TypingCase {
    const char* name;
    // True types into the country, false into the name.
    bool country;
    const char* before;
    std::vector<Stroke> strokes;
    const char* after;
};

class RecordInputTyping : public RecordInputTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(RecordInputTyping, LettersGoIntoTheFieldBeingEdited) {
    const TypingCase& c = GetParam();
    // The entry opens on the name, so one Down moves both focus and state to the country.
    if (c.country) world.Key(kKeyDown);
    TShortString<10>& field = c.country ? entry().PlayerCountry : entry().PlayerName;
    // A copy, not a reference: it keeps the other field's text from before the typing for the last
    // check.
    const TShortString<10> other = c.country ? entry().PlayerName : entry().PlayerCountry;
    field.Assign(c.before);
    for (const Stroke& s : c.strokes) {
        // The modifier gets a frame alone, which must type nothing, and stays down while the
        // letters arrive.
        if (s.held) {
            world.Hold(s.held);
            world.Step();
        }
        for (int key : s.keys) world.Hold(key);
        world.Step();
        for (int key : s.keys) world.Release(key);
        if (s.held) world.Release(s.held);
    }
    EXPECT_EQ(field.Text(), c.after);
    EXPECT_EQ((c.country ? entry().PlayerName : entry().PlayerCountry).Text(), other.Text());
}

// In the first case a, Shift with b, and c give "aBc", so the capital does not carry over to the
// next letter. The name is full at ten letters. Escape in the same frame as a letter wins, and the
// letter is not typed. In the country, Backspace turns "Peru" into "Per" and o makes "Pero".
INSTANTIATE_TEST_SUITE_P(
    Keys, RecordInputTyping,
    ::testing::Values(
        TypingCase{
            "ShiftGivesTheCapital", false, "", {{{kKeyA}}, {{kKeyB}, kKeyLeftShift}, {{kKeyC}}}, "aBc"},
        TypingCase{"RightShiftToo", false, "", {{{kKeyQ}, kKeyRightShift}}, "Q"},
        TypingCase{"EleventhLetterIgnored", false, "abcdefghij", {{{kKeyA}}}, "abcdefghij"},
        TypingCase{"BackspaceRemovesTheLast", false, "abc", {{{kKeyBackspace}}}, "ab"},
        TypingCase{"BackspaceOnEmptyDoesNothing", false, "", {{{kKeyBackspace}}, {{kKeyA}}}, "a"},
        TypingCase{"DigitsSpaceAndSignsTypeNothing",
                   false,
                   "x",
                   {{{kKey2}}, {{kKeySpace}}, {{kKeyMinus}}, {{kKeyLeftBracket}}, {{kKeyPeriod}}},
                   "x"},
        TypingCase{"LowestScanCodeOfTheFrameOnly", false, "", {{{kKeyW, kKeyQ}}}, "q"},
        TypingCase{"EscapeTypesNothing", false, "", {{{kKeyEscape, kKeyA}}}, ""},
        TypingCase{"IntoTheCountry", true, "Peru", {{{kKeyBackspace}}, {{kKeyO}}}, "Pero"}),
    [](const auto& p) { return std::string(p.param.name); });

// Enter on a field ends the typing but does not accept the entry: the focus stays on 1 and place
// 10 still has its old name. Letters are ignored until a second Enter opens the field again.
TEST_F(RecordInputTest, EnterLeavesTheFieldAndASecondEnterReturnsToIt) {
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, gsNameEntry);
    EXPECT_EQ(entry().Focus, 1);
    world.Key(kKeyA);  // no field takes letters now
    EXPECT_EQ(entry().PlayerName.Text(), "");
    EXPECT_EQ(Table1()[9].Name.Text(), "Anonymous1");
    world.Key(kKeyEnter);
    EXPECT_EQ(world.game.GameState, gsNameEntryName);
    world.Key(kKeyA);
    EXPECT_EQ(entry().PlayerName.Text(), "a");
}

struct MoveCase {
    const char* name;
    std::uint8_t from;
    int key;
    std::uint8_t to;
    std::uint8_t state;
};

class RecordInputMove : public RecordInputTest, public ::testing::WithParamInterface<MoveCase> {};

// The move goes round, 1 up to 4 and 4 down to 1, and the state follows the focus, so arriving on
// a field opens it for typing at once. A frame is shown round the focused field and neither on OK
// or Cancel. The hover sound is stopped beforehand so that the check hears this move.
TEST_P(RecordInputMove, UpAndDownGoRoundTheFourItems) {
    const MoveCase& c = GetParam();
    FocusOn(c.from);
    world.Played(world.game.Scene.HoverSound);
    world.Key(c.key);
    EXPECT_EQ(entry().Focus, c.to);
    EXPECT_EQ(world.game.GameState, c.state);
    EXPECT_TRUE(world.Played(world.game.Scene.HoverSound));
    EXPECT_EQ(world.Shown(entry().NameFrame), c.to == 1);
    EXPECT_EQ(world.Shown(entry().CountryFrame), c.to == 2);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RecordInputMove,
    ::testing::Values(MoveCase{"UpFromTheNameToCancel", 1, kKeyUp, 4, gsNameEntry},
                      MoveCase{"DownFromCancelToTheName", 4, kKeyDown, 1, gsNameEntryName},
                      MoveCase{"DownToTheCountry", 1, kKeyDown, 2, gsNameEntryCountry},
                      MoveCase{"DownToOk", 2, kKeyDown, 3, gsNameEntry},
                      MoveCase{"UpFromCancelToOk", 4, kKeyUp, 3, gsNameEntry},
                      MoveCase{"UpFromOkToTheCountry", 3, kKeyUp, 2, gsNameEntryCountry}),
    [](const auto& p) { return std::string(p.param.name); });

struct AcceptCase {
    const char* name;
    const char* player;
    std::int32_t score;
    int place;
    bool byClick;
};

class RecordInputAccept : public RecordInputTest, public ::testing::WithParamInterface<AcceptCase> {};

// Accepts once by keys or by a click and follows the result into table, settings and file. Score
// and place are set by the case, so this tests the insertion and not the search for the place.
TEST_P(RecordInputAccept, EntersTheResultWritesTheFileAndAsksToSend) {
    const AcceptCase& c = GetParam();
    world.Game().SetScore(c.score);
    world.game.Data.RecordPlace = c.place;
    entry().PlayerName.Assign(c.player);
    const TRecordTable before = Table1();
    // With the old file gone, the one read below must have been written by accepting.
    std::filesystem::remove(world.game.Files.RecordsPath());
    if (c.byClick) {
        world.ClickOn(entry().OkButton);
    } else {
        // Two Downs go from the name past the country to OK, item 3.
        world.Key(kKeyDown);
        world.Key(kKeyDown);
        world.Key(kKeyEnter);
    }
    EXPECT_EQ(world.game.GameState, gsConfirmSendResult);
    const auto at = [](int place) { return static_cast<std::size_t>(place - 1); };
    EXPECT_EQ(Table1()[at(c.place)].Name.Text(), c.player);
    EXPECT_EQ(Table1()[at(c.place)].Score, c.score);
    // Entering at place 2 moves the old 2 to 3 and the old 9 to 10, and the old 10 drops out. At
    // place 10 nothing moves down, so it is enough that place 9 is unchanged.
    if (c.place < 10) {
        EXPECT_EQ(Table1()[at(c.place + 1)], before[at(c.place)]);
        EXPECT_EQ(Table1()[at(10)], before[at(9)]);
    } else {
        EXPECT_EQ(Table1()[at(9)], before[at(9)]);
    }
    EXPECT_EQ(world.game.Data.Settings.Country.Text(), "Peru");
    // On disk while the question is still open.
    RecordsBytes bytes{};
    const std::vector<char> file = FileBytes(world.game.Files.RecordsPath());
    // Has to pass before the copy, which would run past the end of the fixed array if the file
    // were longer.
    ASSERT_EQ(file.size(), bytes.size());
    std::copy(file.begin(), file.end(), bytes.begin());
    EXPECT_EQ(RecordsFromBytes(bytes), world.game.Data.Records);
    // The entry is hidden and the question appears on the ExitMenu panel.
    EXPECT_FALSE(world.Shown(entry().Panel));
    EXPECT_FALSE(world.Shown(entry().OkButton.Base));
    EXPECT_TRUE(world.Shown(world.Menus().ExitMenu.Panel));
}

INSTANTIATE_TEST_SUITE_P(Ways, RecordInputAccept,
                         ::testing::Values(AcceptCase{"EnterOnOkAtTheTenthPlace", "Zed", 350, 10, false},
                                           AcceptCase{"ClickOnOkAtTheSecondPlace", "Ann", 2800, 2, true},
                                           AcceptCase{"EmptyNameIsKept", "", 2800, 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

enum class Cancel { EscapeInTheName, EscapeInTheCountry, EscapeOnOk, EnterOnCancel, ClickOnCancel };

struct CancelCase {
    const char* name;
    Cancel how;
};

class RecordInputCancel : public RecordInputTest, public ::testing::WithParamInterface<CancelCase> {};

// Five ways of cancelling must have the same outcome: no change to the table or the file, the
// entry hidden, a new game, and the main menu back with its backdrop and music.
TEST_P(RecordInputCancel, DropsTheResultAndReturnsToTheMenu) {
    const CancelCase& c = GetParam();
    // Writes the file first, so the comparison at the end is between real contents and not between
    // two missing files.
    world.game.Files.WriteRecords();
    const std::vector<char> fileBefore = FileBytes(world.game.Files.RecordsPath());
    const TRecords before = world.game.Data.Records;
    // Buttons and music are switched off here, so finding them back on afterwards shows that
    // cancelling restored them.
    world.Menus().MainMenu.HideButtons();
    world.engine.iSoundStop(world.game.Scene.MenuMusic, 0);
    switch (c.how) {
        case Cancel::EscapeInTheName:
            world.Key(kKeyEscape);
            break;
        case Cancel::EscapeInTheCountry:
            FocusOn(2);
            world.Key(kKeyEscape);
            break;
        case Cancel::EscapeOnOk:
            FocusOn(3);
            world.Key(kKeyEscape);
            break;
        case Cancel::EnterOnCancel:
            FocusOn(4);
            world.Key(kKeyEnter);
            break;
        case Cancel::ClickOnCancel:
            world.ClickOn(entry().CancelButton);
            break;
    }
    EXPECT_EQ(world.game.GameState, gsMainMenu);
    EXPECT_EQ(world.game.MenuMode, 1);
    EXPECT_EQ(world.game.Data.Records, before);
    EXPECT_EQ(FileBytes(world.game.Files.RecordsPath()), fileBefore);
    EXPECT_EQ(world.game.Data.Settings.Country.Text(), "");
    EXPECT_EQ(world.Game().Score(), 0);  // a new game
    EXPECT_FALSE(world.Shown(entry().Panel));
    EXPECT_FALSE(world.Shown(entry().CancelButton.Base));
    EXPECT_TRUE(world.Shown(world.Menus().MainMenu.Buttons[1].Base));
    EXPECT_TRUE(world.Shown(world.game.Scene.MenuBackdrop));
    EXPECT_TRUE(world.engine.SoundIsPlaying(world.game.Scene.MenuMusic));
}

INSTANTIATE_TEST_SUITE_P(Ways, RecordInputCancel,
                         ::testing::Values(CancelCase{"EscapeInTheName", Cancel::EscapeInTheName},
                                           CancelCase{"EscapeInTheCountry", Cancel::EscapeInTheCountry},
                                           CancelCase{"EscapeOnOk", Cancel::EscapeOnOk},
                                           CancelCase{"EnterOnCancel", Cancel::EnterOnCancel},
                                           CancelCase{"ClickOnCancel", Cancel::ClickOnCancel}),
                         [](const auto& p) { return std::string(p.param.name); });

// Five texts are expected in a fixed order: score, name prompt, name, country prompt, country. The
// blink may be in either half when the test starts, so the first reading accepts "Ann" or "AnnI"
// and the later ones are compared with it.
TEST_F(RecordInputTest, PrintsTheScoreTheFieldsAndACaretThatBlinksInTheEditedOne) {
    entry().PlayerName.Assign("Ann");
    const std::vector<std::string> first = world.FrameTexts();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], "Your score is 350");
    EXPECT_EQ(first[1], "Please enter your name:");
    EXPECT_EQ(first[3], "Your country:");
    EXPECT_EQ(first[4], "Peru");
    ASSERT_TRUE(first[2] == "Ann" || first[2] == "AnnI") << first[2];
    const std::string blinked = first[2] == "Ann" ? "AnnI" : "Ann";
    EXPECT_EQ(world.FrameTexts()[2], first[2]);  // within the half second
    // Longer than the half second between two toggles but shorter than two of them, so the caret
    // changes exactly once.
    world.clock.AdvanceMicros(600000);
    EXPECT_EQ(world.FrameTexts()[2], blinked);

    world.Key(kKeyDown);  // the caret moves to the country
    world.clock.AdvanceMicros(600000);
    const std::vector<std::string> country = world.FrameTexts();
    // The name must have lost its caret. For the country both forms pass, since the phase of the
    // blink is not fixed here.
    EXPECT_EQ(country[2], "Ann");
    EXPECT_TRUE(country[4] == "Peru" || country[4] == "PeruI") << country[4];
}

struct HoverCase {
    const char* name;
    double x, y;  // game units
    std::uint8_t focus;
    std::uint8_t state;
    bool sound;
};

class RecordInputHover : public RecordInputTest, public ::testing::WithParamInterface<HoverCase> {};

// Starts on OK so that a change of focus can be seen. Over a field the pointer moves the focus and
// opens the field for typing; over Cancel the focus moves to 4 and the state stays gsNameEntry.
// Pointing at OK again makes no sound.
TEST_P(RecordInputHover, PointerFocusesFieldsAndButtons) {
    const HoverCase& c = GetParam();
    FocusOn(3);
    world.Played(world.game.Scene.HoverSound);
    world.PointAt(Px(c.x), Py(c.y));
    EXPECT_EQ(entry().Focus, c.focus);
    EXPECT_EQ(world.game.GameState, c.state);
    EXPECT_EQ(world.Played(world.game.Scene.HoverSound), c.sound);
}

// OK answers over pixels 230..370 x 420..480, Cancel over 430..570.
INSTANTIATE_TEST_SUITE_P(Pointer, RecordInputHover,
                         ::testing::Values(HoverCase{"NameLineFromMinusFour", -3, 0, 1, gsNameEntryName,
                                                     true},
                                           HoverCase{"CountryLine", -3.9, -3, 2, gsNameEntryCountry, true},
                                           HoverCase{"LeftOfTheFields", -4.2, 0, 3, gsNameEntry, false},
                                           HoverCase{"BetweenTheLines", 0, -1, 3, gsNameEntry, false},
                                           HoverCase{"CancelKeepsTheState", 4, -6, 4, gsNameEntry, true},
                                           HoverCase{"OkAgainIsQuiet", -4, -6, 3, gsNameEntry, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ClickCase {
    const char* name;
    double x, y;  // game units
    std::uint8_t state;
};

class RecordInputClick : public RecordInputTest, public ::testing::WithParamInterface<ClickCase> {};

// Clicking a field changes the state alone, and the focus stays on OK. Hovering would change both,
// so it has to be kept out of this test.
TEST_P(RecordInputClick, ClickOnAFieldEditsItWithoutMovingTheFocus) {
    const ClickCase& c = GetParam();
    // The pointer is put there while nothing answers it, so only the click acts.
    world.game.SetGameState(gsMainMenu);
    world.PointAt(Px(c.x), Py(c.y));
    // Brings the entry's state back once the pointer is in place. The button is then pressed
    // without a move, so no hover takes place in the frame of the click.
    FocusOn(3);
    world.engine.Input().MouseButton(0, true);
    world.engine.Input().MouseButton(0, false);
    world.Step();
    EXPECT_EQ(world.game.GameState, c.state);
    EXPECT_EQ(entry().Focus, 3);
}

// The area that answers a click begins further right than the one that answers the pointer. On the
// name line x = -3 gives the focus to the pointer but ignores a click, and on the country line the
// same is true at -3.7, while -3 takes the click.
INSTANTIATE_TEST_SUITE_P(Pointer, RecordInputClick,
                         ::testing::Values(ClickCase{"NameLine", 0, 0, gsNameEntryName},
                                           ClickCase{"NameLineLeftPartOnlyHovers", -3, 0, gsNameEntry},
                                           ClickCase{"CountryLine", -3, -3, gsNameEntryCountry},
                                           ClickCase{"CountryLineLeftPartOnlyHovers", -3.7, -3, gsNameEntry}),
                         [](const auto& p) { return std::string(p.param.name); });

// Rebuilding the scene while the entry is open must bring back its panel, buttons and the frame of
// the focused field. The focus is set to 2, which differs from the 1 that Show() gives, so a
// rebuild that reopened the entry from the start would fail.
TEST_F(RecordInputTest, AnEngineRestartKeepsThePanelUp) {
    entry().Focus = 2;
    world.engine.i3ImpactClose();
    world.engine.i3ImpactOpen(1, 0);
    SceneConstruction(world.game);
    world.Step();
    EXPECT_TRUE(world.engine.SpriteShown(world.game.Scene.CursorSprite));
    EXPECT_TRUE(world.Shown(entry().Panel));
    EXPECT_TRUE(world.Shown(entry().OkButton.Base));
    EXPECT_TRUE(world.Shown(entry().CountryFrame));
    EXPECT_EQ(entry().Focus, 2);
}

struct GameOverCase {
    const char* name;
    std::int32_t score;
    std::uint8_t state;
    int place;  // 0: none
};

// Does without the fixture above, because here the game over itself has to open the entry.
class RecordInputAfterGameOver : public ::testing::TestWithParam<GameOverCase> {};

// Runs a level to its game over and steps one frame. With a place in the table the entry opens
// with the country from the settings; without one the main menu returns.
TEST_P(RecordInputAfterGameOver, OpensWithTheSavedCountryOrReturnsToTheMenu) {
    const GameOverCase& c = GetParam();
    MenuWorld world;
    world.StartGame(1, 1);
    TGame& g = world.Game();
    g.Actors().Monsters.clear();
    TRecordInputMenu& entry = world.Menus().RecordInputMenu;
    // The focus and the country "Old" are leftovers that opening must replace with 1 and "Chile".
    entry.Focus = 4;  // left on Cancel by an earlier entry
    entry.PlayerCountry.Assign("Old");
    world.game.Data.Settings.Country.Assign("Chile");
    world.Menus().MainMenu.HideButtons();
    g.View().DeathSplash.Show();
    g.SetScore(c.score);
    g.State().Phase = LevelPhase::GameOver;
    // Shorter than one frame, so the single Step() below uses up the delay and decides where to
    // go.
    g.State().GameOverDelay = 0.005;
    world.Step();
    EXPECT_EQ(world.game.GameState, c.state);
    EXPECT_EQ(world.Shown(entry.Panel), c.place != 0);
    // The buttons were hidden above, so they can be visible only if the game over went back to the
    // menu.
    EXPECT_EQ(world.Shown(world.Menus().MainMenu.Buttons[1].Base), c.place == 0);
    if (c.place) {
        EXPECT_EQ(world.game.Data.RecordPlace, c.place);
        EXPECT_EQ(entry.PlayerCountry.Text(), "Chile");
        EXPECT_EQ(entry.Focus, 1);
        EXPECT_TRUE(world.Shown(entry.OkButton.Base));
        EXPECT_FALSE(world.Shown(g.View().DeathSplash));
    }
}

// A score of 2000 reaches place 5 and 300 reaches none, so the two cases take the two branches.
INSTANTIATE_TEST_SUITE_P(Scores, RecordInputAfterGameOver,
                         ::testing::Values(GameOverCase{"FifthPlace", 2000, gsNameEntryName, 5},
                                           GameOverCase{"NoPlace", 300, gsMainMenu, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gw::test
