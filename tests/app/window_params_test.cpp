/*
 * Checks the window rectangle, full-screen flag and keep key worked out from the screen size,
 * caption height and settings, and the engine settings then made from them.
 */
#include "app/window_params.h"

#include <gtest/gtest.h>

#include "platform/keyboard_key.h"

namespace gw {
namespace {

// On a 1024x768 screen, left is (1024 - 800) / 2 = 112 and top is (768 - 600) / 2 = 84. A caption
// only moves the bottom: 84 + 600 + 23 = 707.
TEST(WindowParams, CentresAn800x600ClientAreaOnThePrimaryScreen) {
    struct Case {
        ScreenSize screen;
        int caption;
        std::int32_t left, top, right, bottom;
    } cases[] = {
        {{1024, 768}, 0, 112, 84, 912, 684},
        {{1024, 768}, 23, 112, 84, 912, 707},
        {{1920, 1080}, 0, 560, 240, 1360, 840},
        {{640, 480}, 0, -80, -60, 720, 540},  // smaller than the window: partly off screen
        {{1023, 767}, 0, 111, 83, 911, 683},  // div truncates
    };
    for (const Case& c : cases) {
        TWindowParams p = MakeWindowParams(c.screen, c.caption, TSettings{});
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.right, c.right);
        EXPECT_EQ(p.bottom, c.bottom);
        EXPECT_EQ(p.title, "Gravewake");
        EXPECT_EQ(p.displayMode, 15360000u);
    }
}

// The flag is 0 or -1, not 0 or 1.
TEST(WindowParams, FullScreenUnlessWindowedIsExactlyOne) {
    for (auto [windowed, fullScreen] : {std::pair{1, 0}, {0, -1}, {2, -1}, {255, -1}}) {
        TSettings s;
        s.Windowed = static_cast<std::uint8_t>(windowed);
        s.KeepKeyCode = kKeyF1;
        TWindowParams p = MakeWindowParams({1024, 768}, 0, s);
        EXPECT_EQ(p.fullScreen, fullScreen) << windowed;
        EXPECT_EQ(p.keepKey, kKeyF1);
    }
}

TEST(WindowParams, EngineSettingsCarryModeAndFullScreenAndResetWordSix) {
    TWindowParams p = MakeWindowParams({1024, 768}, 0, TSettings{});
    p.engineWord6 = 7;
    // The call also changes p: the 7 moves into the last word and the field returns to -1, so it
    // is handed over once.
    const TEngineSettings s = MakeEngineSettings(p);
    EXPECT_EQ(s.Words(), (std::array<std::int32_t, 6>{0, 0, 15360000, 0, 0, 7}));
    EXPECT_EQ(p.engineWord6, -1);
}

}  // namespace
}  // namespace gw
