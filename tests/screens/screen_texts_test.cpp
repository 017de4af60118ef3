// Every screen a player meets, one frame each: every text printed on it must
// lie inside its panel, keep off the panel's buttons and stand tall enough
// to read. The high-score lines must also span most of their row strips.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "actors/hero.h"
#include "menus/exit_menu.h"
#include "menus/game_state.h"
#include "menus/record_input_menu.h"
#include "platform/keyboard_key.h"
#include "scene/script_directives.h"
#include "scene/tgame.h"
#include "tests/screens/screen_world.h"

namespace gw::test {
namespace {

// Capitals shorter than this are hard to read at 800 x 600.
constexpr float kMinCapitalPx = 10;
constexpr PixelRect kScreen{0, 0, 800, 600};
// The HUD's frame across the top of the screen: the level's time stays on it
// whatever is shown over the level.
constexpr PixelRect kHud{0, 0, 800, 105};

// The widest texts each field can hold.
constexpr const char* kWideName = "WWWWWWWWWW";
constexpr const char* kWideCountry = "MMMMMMMMMM";

// What a button takes of the screen: its picture less the margins its hit
// test leaves, the plate a player sees and clicks.
PixelRect Face(const TMeshButton& b) {
    return RectAt(b.X + b.MarginX, b.Y + b.MarginY, b.Width - 2 * b.MarginX, b.Height - 2 * b.MarginY);
}

struct Screen {
    PixelRect panel;
    std::vector<PixelRect> buttons;
    std::size_t texts = 0;  // how many texts the screen prints
};

Screen Dialog(ScreenWorld& w, std::size_t lines) {
    const TExitMenu& d = w.Menus().ExitMenu;
    return {RectAt(144, 172, 512, 256), {Face(d.YesButton), Face(d.NoButton)}, lines};
}

Screen Options(ScreenWorld& w) {
    Screen s{RectAt(-20, 120, 500, 400), {}, 2};
    for (const TMeshButton& b : w.Menus().OptMenu.Buttons) s.buttons.push_back(Face(b));
    return s;
}

Screen Records(ScreenWorld& w) {
    const TRecordsMenu& r = w.Menus().RecordsMenu;
    Screen s{RectAt(-20, 120, 500, 400), {Face(r.ClearButton), Face(r.WorldButton)}, 10};
    for (const TMeshButton& b : r.Tabs) s.buttons.push_back(Face(b));
    return s;
}

Screen NameEntry(ScreenWorld& w) {
    const TRecordInputMenu& m = w.Menus().RecordInputMenu;
    return {RectAt(150, 120, 500, 400), {Face(m.OkButton), Face(m.CancelButton)}, 5};
}

// The options with the longest country and Keep Key the panel can show.
void OpenOptions(ScreenWorld& w) {
    TSettings& s = w.game.Data.Settings;
    s.Country.Assign(kWideCountry);
    s.KeepKeyCode = kKeyBackspace;
    s.KeepKeyCtrl = s.KeepKeyAlt = s.KeepKeyShift = 1;
    w.Menus().MainMenu.MenuOptions();
    w.Steps(60);
}

void OpenRecords(ScreenWorld& w, int table) {
    for (TRecordTable& t : w.game.Data.Records)
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i].Name.Assign(kWideName);
            t[i].Score = 999999 - static_cast<std::int32_t>(i);
        }
    w.Menus().MainMenu.MenuRecords();
    w.Steps(60);
    w.Key(kKeyUp);  // onto the tabs
    for (int i = 1; i < table; ++i) w.Key(kKeyRight);
}

// The first level of an easy game, as the start-game menu begins it.
void Play(ScreenWorld& w) {
    ASSERT_TRUE(RunScriptDirective(w.game, "start", {"1", "1"}));
    w.Steps(10);
}

// A game quit with a score that earns the first place.
void OpenNameEntry(ScreenWorld& w) {
    Play(w);
    w.game.Game->SetScore(9999999);
    ExitToMenuYes(w.game.Host);
    TRecordInputMenu& m = w.Menus().RecordInputMenu;
    m.PlayerName.Assign(kWideName);
    m.PlayerCountry.Assign(kWideCountry);
    w.Step();
}

struct Tour {
    const char* name;
    std::function<Screen(ScreenWorld&)> open;  // leaves the screen up
};

void PrintTo(const Tour& t, std::ostream* os) {
    *os << t.name;
}

Screen HelpPage(ScreenWorld& w, int page) {
    w.Menus().MainMenu.MenuHelp();
    w.Steps(60);
    w.Key(kKeyRight);  // onto the next-page button
    for (int p = 1; p < page; ++p) w.Key(kKeyRight);
    EXPECT_EQ(w.Menus().HelpMenu.Page, page);
    return {kScreen, {}, 0};
}

Screen HighScores(ScreenWorld& w, int table) {
    OpenRecords(w, table);
    return Records(w);
}

Screen Question(ScreenWorld& w, TGameState state, std::size_t lines) {
    w.Menus().ExitMenu.Show();
    w.game.SetGameState(state);
    return Dialog(w, lines);
}

const Tour kTour[] = {
    {"MainMenu",
     [](ScreenWorld&) {
         return Screen{kScreen, {}, 0};
     }},
    {"StartGame",
     [](ScreenWorld& w) {
         w.Menus().MainMenu.MenuStartGame();
         w.Steps(60);
         return Screen{kScreen, {}, 0};
     }},
    {"HelpPage1", [](ScreenWorld& w) { return HelpPage(w, 1); }},
    {"HelpPage2", [](ScreenWorld& w) { return HelpPage(w, 2); }},
    {"HelpPage3", [](ScreenWorld& w) { return HelpPage(w, 3); }},
    {"HelpPage4", [](ScreenWorld& w) { return HelpPage(w, 4); }},
    {"HelpPage5", [](ScreenWorld& w) { return HelpPage(w, 5); }},
    {"Options",
     [](ScreenWorld& w) {
         OpenOptions(w);
         return Options(w);
     }},
    {"OptionsCountryTyping",
     [](ScreenWorld& w) {
         OpenOptions(w);
         w.Menus().OptMenu.Focus = 4;
         w.Key(kKeyEnter);
         EXPECT_EQ(w.game.GameState, gsOptionsCountry);
         // The caret shows in one of any two frames half a second apart.
         w.Steps(38);
         return Options(w);
     }},
    {"OptionsKeepKeyCapture",
     [](ScreenWorld& w) {
         OpenOptions(w);
         w.Menus().OptMenu.Focus = 5;
         w.Key(kKeyEnter);
         EXPECT_EQ(w.game.GameState, gsBossKeyCapture);
         for (int key : {kKeyLeftCtrl, kKeyLeftAlt, kKeyLeftShift}) w.Hold(key);
         w.Step();
         return Options(w);
     }},
    {"HighScores1", [](ScreenWorld& w) { return HighScores(w, 1); }},
    {"HighScores2", [](ScreenWorld& w) { return HighScores(w, 2); }},
    {"HighScores3", [](ScreenWorld& w) { return HighScores(w, 3); }},
    {"NameEntry",
     [](ScreenWorld& w) {
         OpenNameEntry(w);
         EXPECT_EQ(w.game.GameState, gsNameEntryName);
         return NameEntry(w);
     }},
    {"ExitTheGame",
     [](ScreenWorld& w) {
         w.Menus().MainMenu.MenuExit();
         EXPECT_EQ(w.game.GameState, gsConfirmExitGame);
         return Dialog(w, 1);
     }},
    {"ExitToMenu",
     [](ScreenWorld& w) {
         Play(w);
         w.Key(kKeyEscape);
         EXPECT_EQ(w.game.GameState, gsConfirmExitToMenu);
         return Dialog(w, 2);  // and the level's time
     }},
    {"ClearTheTable",
     [](ScreenWorld& w) {
         OpenRecords(w, 1);
         w.Key(kKeyDown);  // off the tabs, onto the clear button
         w.Key(kKeyEnter);
         EXPECT_EQ(w.game.GameState, gsConfirmClearRecords);
         return Dialog(w, 3);
     }},
    {"SendTheResult",
     [](ScreenWorld& w) {
         OpenNameEntry(w);
         AcceptRecord(w.game.Host);
         EXPECT_EQ(w.game.GameState, gsConfirmSendResult);
         return Dialog(w, 3);
     }},
    {"PleaseWait", [](ScreenWorld& w) { return Question(w, gsSending, 1); }},
    {"CannotConnect", [](ScreenWorld& w) { return Question(w, gsConnectFailed, 2); }},
    {"Play",
     [](ScreenWorld& w) {
         Play(w);
         EXPECT_EQ(w.game.GameState, gsPlaying);
         return Screen{kScreen, {}, 1};
     }},
    {"Pause",
     [](ScreenWorld& w) {
         Play(w);
         w.Key(kKeyP);
         EXPECT_EQ(w.game.GameState, gsPaused);
         return Screen{kScreen, {}, 2};  // the time and "P A U S E"
     }},
    {"LevelComplete",
     [](ScreenWorld& w) {
         Play(w);
         w.game.Game->Actors().Hero->X = 11;
         w.Steps(25);  // grown to full size
         EXPECT_EQ(w.game.Game->State().Phase, LevelPhase::LevelComplete);
         return Screen{kScreen, {}, 2};
     }},
    {"TimeOver",
     [](ScreenWorld& w) {
         Play(w);
         w.game.Game->State().TimeLeft = -0.01;
         w.Steps(25);
         EXPECT_EQ(w.game.Game->State().Phase, LevelPhase::TimeOver);
         return Screen{kScreen, {}, 2};
     }},
    {"GameOver",
     [](ScreenWorld& w) {
         Play(w);
         w.game.Game->SetLives(1);
         w.game.Game->State().TimeLeft = -0.01;
         for (int i = 0; i < 400 && w.game.Game->State().Phase != LevelPhase::GameOver; ++i) w.Step();
         EXPECT_EQ(w.game.Game->State().Phase, LevelPhase::GameOver);
         return Screen{kScreen, {}, 0};
     }},
};

class EveryScreen : public ::testing::TestWithParam<Tour> {
protected:
    ScreenWorld world;
};

TEST_P(EveryScreen, TextsStayInTheirPanelReadableAndOffTheButtons) {
    const Screen screen = GetParam().open(world);
    const std::vector<PrintedBox> boxes = world.FrameBoxes();
    EXPECT_EQ(boxes.size(), screen.texts);
    for (const PrintedBox& b : boxes) {
        if (b.inkless) continue;
        SCOPED_TRACE('"' + b.text + '"');
        std::printf("[ measure  ] %-22s %-26s cap %5.1f px  box %6.1f..%6.1f x %6.1f..%6.1f\n",
                    GetParam().name, ('"' + b.text + '"').c_str(), b.capitalPx, b.ink.left, b.ink.right,
                    b.ink.top, b.ink.bottom);
        EXPECT_GE(b.capitalPx, kMinCapitalPx);
        const PixelRect& place = b.font == ScreenWorld::kTimerFont ? kHud : screen.panel;
        EXPECT_TRUE(place.Contains(b.ink))
            << "ink " << b.ink.left << ".." << b.ink.right << " x " << b.ink.top << ".." << b.ink.bottom;
        for (const PixelRect& button : screen.buttons)
            EXPECT_FALSE(button.Overlaps(b.ink))
                << "over the button at " << button.left << ", " << button.top;
    }
}

INSTANTIATE_TEST_SUITE_P(Tour, EveryScreen, ::testing::ValuesIn(kTour),
                         [](const auto& tour) { return std::string(tour.param.name); });

// The table's lines each stand in their own row strip of the panel and span
// most of it, whatever the table holds.
TEST(HighScoreLines, FillTheirRowStrips) {
    ScreenWorld world;
    OpenRecords(world, 2);
    const std::vector<PrintedBox> boxes = world.FrameBoxes();
    ASSERT_EQ(boxes.size(), 10u);
    // The panel's strips: 25.75 pixels a row, the first centred at y 213.25,
    // from x 148.5 to 452.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const float centre = 213.25f + 25.75f * static_cast<float>(i);
        const PixelRect strip{148.5f, centre - 12.875f, 452, centre + 12.875f};
        SCOPED_TRACE(boxes[i].text);
        std::printf("[ measure  ] row %zu spans %.1f of %.1f px: %.0f %%\n", i + 1, boxes[i].ink.Width(),
                    strip.Width(), 100 * boxes[i].ink.Width() / strip.Width());
        EXPECT_TRUE(strip.Contains(boxes[i].ink));
        EXPECT_GE(boxes[i].ink.Width(), 0.7f * strip.Width());
    }
}

}  // namespace
}  // namespace gw::test
