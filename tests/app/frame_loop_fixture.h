// The real game's frame loop on a fake desktop, driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/startup.h"
#include "engine/null/null_devices.h"
#include "platform/fake_window_system.h"
#include "platform/keyboard_key.h"
#include "tests/support/game_world.h"

namespace gw::test {

class FrameLoopTest : public ::testing::Test, protected test::GameWorld {
protected:
    FrameLoopTest() {
        dir.WriteQuadMesh();
        test::WriteFile(dir.path() / "play.url",
                        std::string("[InternetShortcut]\nURL=https://example.org/\n"));
        game.FixedSeed = 1;
    }

    // Runs the game; `at[n]` acts before the n-th run phase. The run is
    // closed at frame `closeAt` unless something else ends it first.
    int Run(int closeAt = 60) {
        FrameLoopHooks hooks;
        hooks.beforeRunPhase = [this, closeAt] {
            ++frame;
            clock.AdvanceMicros(13'333);
            engine.Input().ReleaseAll();
            if (auto it = at.find(frame); it != at.end()) it->second();
            if (frame == closeAt) windows.queue.push_back({MessageKind::Close, 0});
            ASSERT_LT(frame, 1000) << "the loop does not end";
        };
        return RunGame(game, hooks);
    }
    // Settings as the file holds them when the game starts.
    void StartWith(const std::function<void(TSettings&)>& change) {
        TSettings s;
        change(s);
        ASSERT_TRUE(game.Files.WriteSettings(s));
    }
    void PressKeepKey(int atFrame, std::vector<int> modifiers = {}) {
        at[atFrame] = [this, modifiers] {
            for (int m : modifiers) engine.Input().KeyDown(m);
            engine.Input().KeyDown(kKeyF12);  // the Keep Key of the default settings
        };
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(windows.log.begin(), windows.log.end(), entry));
    }
    bool Registered(int id) const {
        return std::any_of(windows.hotKeyHistory.begin(), windows.hotKeyHistory.end(),
                           [id](const auto& h) { return h.id == id; });
    }

    std::map<int, std::function<void()>> at;
    int frame = 0;
};

}  // namespace gw::test
