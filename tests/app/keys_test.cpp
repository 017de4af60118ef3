#include "app/frame_loop.h"
#include "app/scan_codes.h"
#include "engine/null/null_devices.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/x11_hot_keys.h"

#include <SDL_scancode.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(ScanCodeTable, MapsScanCodesToUsVirtualKeys) {
    const auto& t = ScanCodeToVirtualKey();
    const std::pair<int, int> cases[] = {
        {1, 27},    {2, 49},    {10, 57},   {11, 48},   {12, 189},  {14, 8},    {15, 9},    {16, 'Q'},
        {25, 'P'},  {28, 13},   {29, 162},  {30, 'A'},  {38, 'L'},  {42, 160},  {44, 'Z'},  {50, 'M'},
        {54, 161},  {56, 164},  {57, 32},   {59, 112},  {62, 115},  {68, 121},  {71, 103},  {82, 96},
        {87, 122},  {88, 123},  {156, 13},  {157, 163}, {184, 165}, {197, 19},  {200, 38},  {203, 37},
        {205, 39},  {208, 40},  {211, 46},  {223, 95},  {0, 0},     {84, 0},    {255, 0},   {100, 0},
    };
    for (auto [scan, vk] : cases) EXPECT_EQ(t[scan], vk) << "scan code " << scan;
}

TEST(SdlKeys, MapToDirectInputCodes) {
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_1, 2},      {SDL_SCANCODE_0, 11},     {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_P, 25},      {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29}, {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_L, 38},      {SDL_SCANCODE_Z, 44},     {SDL_SCANCODE_M, 50},     {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F10, 68},   {SDL_SCANCODE_F12, 88},   {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_RALT, 184},  {SDL_SCANCODE_PAUSE, 197}, {SDL_SCANCODE_UP, 200},  {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_F13, 0},
    };
    for (auto [sdl, dik] : cases) EXPECT_EQ(DirectInputCode(sdl), dik) << "SDL scancode " << sdl;
    EXPECT_EQ(DirectInputCode(-1), 0);
    EXPECT_EQ(DirectInputCode(100000), 0);
}

TEST(SdlKeys, EveryScanCodeWithAVirtualKeyComesFromSomeSdlKey) {
    // The game's keys must all be reachable from a real keyboard.
    std::array<bool, 256> reachable{};
    for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) reachable[DirectInputCode(sdl)] = true;
    const auto& t = ScanCodeToVirtualKey();
    for (int scan = 1; scan < 256; ++scan)
        if (t[scan]) {
            EXPECT_TRUE(reachable[scan]) << "scan code " << scan;
        }
}

TEST(X11Keys, VirtualKeysOfTheKeepKeyHaveKeysyms) {
    const std::pair<int, unsigned long> cases[] = {
        {123, XK_F12}, {112, XK_F1}, {'A', XK_a}, {'0', XK_0}, {9, XK_Tab}, {115, XK_F4}, {19, XK_Pause},
        {27, XK_Escape}, {96, XK_KP_0}, {186, XK_semicolon}, {0, 0}, {255, 0},
    };
    for (auto [vk, sym] : cases) EXPECT_EQ(KeysymForVirtualKey(vk), sym) << vk;
}

class KeepKeyModifiers : public ::testing::Test {
protected:
    KeepKeyModifiers() : engine(clock, paths, devices) {}
    ManualClock clock;
    GamePaths paths{"."};
    NullDeviceFactory devices{clock};
    Engine engine;
};

TEST_F(KeepKeyModifiers, WantedAndHeldSetsUseAltOneCtrlTwoShiftFour) {
    struct Case {
        std::uint8_t shift, alt, ctrl;
        std::vector<int> held;
        bool match;
    } cases[] = {
        {0, 0, 0, {}, true},             // F12 alone
        {0, 0, 0, {29}, false},          // an extra Ctrl held does nothing
        {0, 1, 1, {56, 157}, true},      // left Alt and right Ctrl
        {0, 1, 1, {184, 29}, true},      // right Alt and left Ctrl
        {1, 0, 0, {54}, true},           // right Shift
        {1, 0, 0, {42, 54}, true},       // both Shifts are one modifier
        {1, 1, 0, {42}, false},          // Alt missing
        {0, 0, 1, {29, 42}, false},      // Shift extra
    };
    for (const Case& c : cases) {
        TSettings s;
        s.KeepKeyShift = c.shift;
        s.KeepKeyAlt = c.alt;
        s.KeepKeyCtrl = c.ctrl;
        for (int k : c.held) engine.Input().KeyDown(k);
        EXPECT_EQ(FrameLoop::WantedModifiers(s) == FrameLoop::HeldModifiers(engine), c.match);
        engine.Input().ReleaseAll();
    }
}

}  // namespace
}  // namespace gw
