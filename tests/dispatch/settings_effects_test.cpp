/*
 * Checks what saving the options does beyond copying them. Each test sets the current and the
 * edited settings, calls SaveSettings and looks for its effects: the file, the music, the game
 * state, the window and the request to the main loop. Music reacts to a change of its switch, and
 * the restart to a changed display mode.
 */
#include "scene/settings_effects.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/dispatch/dispatch_fixture.h"

namespace gw::test {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// result, which the size check then catches.
Bytes ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class SaveSettingsGlue : public DispatchTest {
protected:
    SaveSettingsGlue() {
        game.Scene.MenuMusic = MakeSound("musmenu.wav");
        game.Scene.GameMusic = MakeSound("musgame.wav");
        game.Loop.Window = windows.CreateGameWindow(WindowDesc{});
        game.SetGameState(gsOptions);
    }
    // True only for exactly one request for this window, so a repeated one fails as well.
    bool Minimised() const {
        const std::string entry = "sysminimize " + std::to_string(game.Loop.Window);
        return std::count(windows.log.begin(), windows.log.end(), entry) == 1;
    }
};

TEST_F(SaveSettingsGlue, MusicOffStopsTheMusicAndTheFileHoldsTheNewSettings) {
    // The music has to be playing first, or its silence after the save would prove nothing.
    engine.iSoundPlayNow(game.Scene.MenuMusic, -1);
    game.Data.EditSettings.MusicOn = 0;
    game.Data.EditSettings.Country.Assign("Norway");
    EXPECT_TRUE(SaveSettings(game));
    EXPECT_FALSE(engine.SoundIsPlaying(game.Scene.MenuMusic));
    EXPECT_EQ(game.Data.Settings, game.Data.EditSettings);
    const Bytes file = ReadFileBytes(dir.path() / "data" / "settings.dat");
    ASSERT_EQ(file.size(), 18u);
    // Byte 2 holds the music switch and byte 3 the length of the country, 6 for Norway.
    EXPECT_EQ(file[2], 0);
    EXPECT_EQ(file[3], 6);
    EXPECT_EQ(game.GameState, gsOptions);
    EXPECT_EQ(game.Loop.Request, LoopRequest::None);
    EXPECT_FALSE(Minimised());
}

TEST_F(SaveSettingsGlue, MusicBackOnStartsTheMenuMusic) {
    game.Data.Settings.MusicOn = 0;
    game.Data.EditSettings.MusicOn = 1;
    SaveSettings(game);
    EXPECT_TRUE(engine.SoundIsPlaying(game.Scene.MenuMusic));
    EXPECT_FALSE(engine.SoundIsPlaying(game.Scene.GameMusic));
    EXPECT_EQ(game.Data.Settings.MusicOn, 1);
}

TEST_F(SaveSettingsGlue, MusicLeftOnDoesNotRestartIt) {
    game.Data.Settings.MusicOn = 1;
    game.Data.EditSettings.MusicOn = 1;
    SaveSettings(game);
    // The test never started the music, so if it were playing, SaveSettings would have started it
    // although the switch did not change.
    EXPECT_FALSE(engine.SoundIsPlaying(game.Scene.MenuMusic));
}

TEST_F(SaveSettingsGlue, ADisplayModeChangeRestartsFromTheMainMenu) {
    game.OptionsModeChanged = true;
    game.Data.EditSettings.Windowed = 0;
    SaveSettings(game);
    EXPECT_EQ(game.GameState, gsMainMenu);
    EXPECT_TRUE(Minimised());
    EXPECT_EQ(game.Loop.Request, LoopRequest::DisplayModeSwitch);
    EXPECT_EQ(game.Data.Settings.Windowed, 0);
}

}  // namespace
}  // namespace gw::test
