// The whole game at its main menu, after the first scene construction and the
// fade-in, in full screen so the pointer is the engine's mouse.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "menus/menus.h"
#include "scene/input_dispatch.h"
#include "tests/game/level_world.h"

namespace gw::test {

class MenuWorld : public LevelWorld {
public:
    MenuWorld() {
        game.Data.Settings.Windowed = 0;
        // Outside the options screen its working copy is the live settings:
        // starting a game closes that screen, which saves the copy.
        game.Data.EditSettings = game.Data.Settings;
        game.Addresses.Publisher = "https://gravewake.example.org";
        game.Addresses.ScoreServer = "http://127.0.0.1:8642";
    }

    TMenus& Menus() { return *game.Menus; }

    // One frame with these keys pressed together.
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) Hold(key);
        Step();
        for (int key : keys) Release(key);
    }
    void Key(int key) { Keys({key}); }

    // One frame with the pointer over virtual-screen pixel (x, y).
    void PointAt(float x, float y) {
        engine.Input().MouseMove(x / 800.0f, y / 600.0f);
        Step();
    }
    void ClickAt(float x, float y) {
        engine.Input().MouseMove(x / 800.0f, y / 600.0f);
        engine.Input().MouseButton(0, true);
        engine.Input().MouseButton(0, false);
        Step();
    }
    // The centre of a button's picture.
    static float CentreX(const TMeshButton& b) { return b.X + b.Width / 2; }
    static float CentreY(const TMeshButton& b) { return b.Y + b.Height / 2; }
    void ClickOn(const TMeshButton& b) { ClickAt(CentreX(b), CentreY(b)); }
    void PointAtButton(const TMeshButton& b) { PointAt(CentreX(b), CentreY(b)); }

    // A frame dispatched but not yet drawn, so its printed texts can be read.
    std::vector<std::string> FrameTexts() {
        clock.AdvanceMicros(kFrameMicros);
        engine.i3ImpactRunBegin();
        FrameDispatch(game);
        std::vector<std::string> texts = engine.PrintedTexts();
        engine.i3ImpactRender();
        return texts;
    }

    // Whether the sound was started since the last call for it.
    bool Played(std::int32_t sound) {
        const bool playing = engine.SoundIsPlaying(sound);
        engine.iSoundStop(sound, 0);
        return playing;
    }
    bool Shown(const TMeshSprite& s) const { return engine.MeshShown(s.Mesh); }
};

}  // namespace gw::test
