// The real game context on null devices, a manual clock and a fake desktop,
// driven frame by frame through the real frame dispatch. The screens'
// per-frame calls are recorded instead of run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/null/null_devices.h"
#include "platform/clock.h"
#include "platform/fake_window_system.h"
#include "platform/game_paths.h"
#include "platform/shell.h"
#include "scene/frame_clock.h"
#include "scene/game_context.h"
#include "tests/support/game_world.h"
#include "tests/support/test_files.h"

namespace gw::test {

class ScreenRecorder final : public ScreenUpdates {
public:
    void HelpMenuUpdate(GameContext&) override { calls.push_back("THelpMenu.Update"); }
    void ExitMenuShow(GameContext&) override { calls.push_back("TExitMenu.Show"); }
    void ExitMenuDrawQuestion(GameContext&) override { calls.push_back("TExitMenu.DrawQuestion"); }
    void ExitMenuUpdate(GameContext&) override { calls.push_back("TExitMenu.Update"); }
    void RecordsMenuUpdate(GameContext&) override { calls.push_back("TRecordsMenu.Update"); }
    void RecordInputMenuUpdate(GameContext&) override { calls.push_back("TRecordInputMenu.Update"); }
    void OptMenuUpdate(GameContext&) override { calls.push_back("TOptMenu.Update"); }
    void MainMenuUpdate(GameContext&) override { calls.push_back("TMainMenu.Update"); }
    void StartGameMenuUpdate(GameContext&) override { calls.push_back("TStartGameMenu.Update"); }
    void GameUpdate(GameContext&) override { calls.push_back("TGame.Update"); }
    void GameStartLevel(GameContext&) override { calls.push_back("TGame.StartLevel"); }
    void GameDrawHud(GameContext&) override { calls.push_back("TGame.DrawHud"); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
};

class DispatchTest : public ::testing::Test, protected GameWorld {
protected:
    DispatchTest() {
        dir.WriteQuadMesh();
        engine.i3ImpactOpen(1, 0);
        auto recorder = std::make_unique<ScreenRecorder>();
        screens = recorder.get();
        game.Screens = std::move(recorder);
        // The menus after their fade-in, in full screen so the pointer is
        // the engine's mouse.
        game.SetGameState(gsMainMenu);
        game.MenuMode = 1;
        game.SceneBrightness = 200;
        game.BrightnessRising = 1;
        game.Data.Settings.Windowed = 0;
        StartFrameClock(game);
    }

    // One run phase 1/75 s after the last.
    void Frame() {
        clock.AdvanceMicros(13'333);
        engine.i3ImpactRunBegin();
        FrameDispatch(game);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A key pressed and let go before the next frame.
    void Press(int scanCode) {
        engine.Input().KeyDown(scanCode);
        engine.Input().KeyUp(scanCode);
    }
    void WriteData(const std::string& name, const Bytes& bytes) const {
        WriteFile(dir.path() / "data" / name, bytes);
    }
    std::int32_t MakeSound(const std::string& name) {
        WriteFile(dir.path() / "sound" / name, MakeWav(0.5));
        return engine.iSoundCreate("sound/" + name, 0);
    }
    const std::vector<QuadDraw>& Render() {
        engine.iRender();
        return devices.render->lastFrame;
    }
    ScreenRecorder* screens = nullptr;
};

}  // namespace gw::test
