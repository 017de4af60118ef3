// What a player sees after the game was hidden and came back (the Keep Key in
// full screen, a switch between window and full screen), and right after a
// new Keep Key was chosen: the game goes on where it was.
#include <gtest/gtest.h>

#include "menus/menus.h"
#include "scene/script_directives.h"
#include "tests/app/frame_loop_fixture.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

class RestoreTest : public FrameLoopTest {
protected:
    RestoreTest() {
        WriteLevelFiles(dir);
        at[1] = [this] { game.SceneBrightness = 200; };  // the menus' fade-in is over
    }

    TMenus& Menus() { return *game.Menus; }
    // Hidden by the Keep Key at this frame and shown again by the next press.
    void HideAndRestoreAt(int atFrame) {
        PressKeepKey(atFrame);
        windows.onIdleWait = [](FakeWindowSystem& w) {
            w.queue.push_back({MessageKind::HotKey, kKeepKeyHotKey});
        };
    }
    // The options wait for a new Keep Key at frame 2; F5 is pressed at 4.
    void ChooseF5AsKeepKey() {
        at[2] = [this] {
            Menus().MainMenu.MenuOptions();
            game.SetGameState(gsBossKeyCapture);
        };
        at[4] = [this] { engine.Input().KeyDown(kKeyF5); };
    }
    void SwitchDisplayModeAt(int atFrame) {
        at[atFrame] = [this] { windows.queue.push_back({MessageKind::FullScreenKey, 0}); };
    }
    void StartLevelAt(int atFrame) {
        at[atFrame] = [this] { ASSERT_TRUE(RunScriptDirective(game, "start", {"1", "1"})); };
    }
    bool MusicAudible() const {
        return engine.SoundIsPlaying(game.Scene.GameMusic) && engine.SoundVolume(game.Scene.GameMusic) > 0;
    }
};

// The key that is taken as the new Keep Key is not also a press of it: the
// game stays on the options screen, in a window and in full screen.
TEST_F(RestoreTest, ChoosingAKeepKeyInAWindowDoesNotHideTheGame) {
    ChooseF5AsKeepKey();
    EXPECT_EQ(Run(8), 0);
    EXPECT_EQ(game.Data.Settings.KeepKeyCode, kKeyF5);
    EXPECT_EQ(game.GameState, gsOptions);
    EXPECT_EQ(Count("sysminimize 1"), 0);
}

TEST_F(RestoreTest, ChoosingAKeepKeyInFullScreenDoesNotCloseTheEngine) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    ChooseF5AsKeepKey();
    EXPECT_EQ(Run(8), 0);
    EXPECT_EQ(game.Data.Settings.KeepKeyCode, kKeyF5);
    EXPECT_EQ(game.GameState, gsOptions);
    EXPECT_EQ(Count("sysminimize 1"), 0);
    EXPECT_EQ(devices.opens, 1);
}

TEST_F(RestoreTest, TheNewKeepKeyHidesTheGameFromTheNextPressOn) {
    ChooseF5AsKeepKey();
    at[6] = [this] { engine.Input().KeyDown(kKeyF5); };
    EXPECT_EQ(Run(8), 0);
    EXPECT_EQ(Count("sysminimize 1"), 1);
}

// The level's music plays on after the game comes back, at the volume the
// state had: full in play; muted while paused, and full again on unpausing.
TEST_F(RestoreTest, GameMusicPlaysOnAfterTheKeepKeyInFullScreen) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    StartLevelAt(2);
    at[6] = [this] { ASSERT_TRUE(MusicAudible()) << "the level started its music"; };
    HideAndRestoreAt(7);
    at[12] = [this] {
        EXPECT_EQ(game.GameState, gsPlaying);
        EXPECT_EQ(devices.opens, 2);
        EXPECT_TRUE(MusicAudible());
    };
    EXPECT_EQ(Run(13), 0);
}

// Switching between window and full screen pauses play; the music waits,
// quiet, and plays again with the game.
TEST_F(RestoreTest, GameMusicPlaysOnAfterSwitchingDisplayMode) {
    StartLevelAt(2);
    SwitchDisplayModeAt(7);
    at[12] = [this] {
        EXPECT_EQ(game.Data.Settings.Windowed, 0) << "now in full screen";
        EXPECT_EQ(devices.opens, 2);
        EXPECT_EQ(game.GameState, gsPaused);
        EXPECT_FALSE(MusicAudible());
        engine.Input().KeyDown(kKeyP);
    };
    at[14] = [this] {
        EXPECT_EQ(game.GameState, gsPlaying);
        EXPECT_TRUE(MusicAudible());
    };
    EXPECT_EQ(Run(15), 0);
}

TEST_F(RestoreTest, PausedGameStaysQuietAfterTheRestoreAndPlaysWhenResumed) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    StartLevelAt(2);
    at[6] = [this] { engine.Input().KeyDown(kKeyP); };
    HideAndRestoreAt(8);
    at[12] = [this] {
        EXPECT_EQ(game.GameState, gsPaused);
        EXPECT_FALSE(MusicAudible());
        engine.Input().KeyDown(kKeyP);
    };
    at[14] = [this] {
        EXPECT_EQ(game.GameState, gsPlaying);
        EXPECT_TRUE(MusicAudible());
    };
    EXPECT_EQ(Run(15), 0);
}

// The help screen comes back on the page that was shown, not on the first.
TEST_F(RestoreTest, HelpStaysOnItsPage) {
    StartWith([](TSettings& s) { s.Windowed = 0; });
    at[2] = [this] {
        Menus().MainMenu.MenuHelp();
        Menus().HelpMenu.TurnPage(true);
        Menus().HelpMenu.TurnPage(true);
    };
    HideAndRestoreAt(5);
    at[9] = [this] {
        const THelpMenu& help = Menus().HelpMenu;
        EXPECT_EQ(devices.opens, 2);
        EXPECT_EQ(game.GameState, gsHelp);
        EXPECT_EQ(help.Page, 3);
        for (std::size_t page = 1; page <= 5; ++page)
            EXPECT_EQ(engine.MeshShown(help.Pages[page].Mesh), page == 3) << "page " << page;
    };
    EXPECT_EQ(Run(10), 0);
}

}  // namespace
}  // namespace gw::test
