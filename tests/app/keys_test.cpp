/*
 * Checks the tables that carry a key press between numberings: SDL scancodes and browser key codes
 * into the game's own scan codes, scan codes into virtual keys, and virtual keys into X11 keysyms.
 * Sample rows pin single entries, while two sweeps mark the reachable scan codes in a 256-entry
 * array and look for holes. The last part presses keys on an engine built on null devices and
 * compares the modifiers held with those the settings ask for.
 */
#include <SDL_scancode.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "app/scan_codes.h"
#include "engine/null/null_devices.h"
#include "platform/dom_keys.h"
#include "platform/keyboard_key.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/x11_hot_keys.h"

namespace gw {
namespace {

// Both Enter keys give 13, so a virtual key does not always lead back to one scan code. Left and
// right Shift, Ctrl and Alt do stay apart, as with 160 and 161 for the Shifts.
TEST(ScanCodeTable, MapsScanCodesToUsVirtualKeys) {
    const auto& t = ScanCodeToVirtualKey();
    // clang-format off
    const std::pair<int, int> cases[] = {
        {kKeyEscape, 27}, {kKey1, '1'}, {kKey9, '9'}, {kKey0, '0'}, {kKeyMinus, 189}, {kKeyBackspace, 8},
        {kKeyTab, 9}, {kKeyQ, 'Q'}, {kKeyP, 'P'}, {kKeyEnter, 13}, {kKeyLeftCtrl, 162}, {kKeyA, 'A'},
        {kKeyL, 'L'}, {kKeyLeftShift, 160}, {kKeyZ, 'Z'}, {kKeyM, 'M'}, {kKeyRightShift, 161},
        {kKeyLeftAlt, 164}, {kKeySpace, 32}, {kKeyF1, 112}, {kKeyF4, 115}, {kKeyF10, 121}, {kKeyKeypad7, 103},
        {kKeyKeypad0, 96}, {kKeyF11, 122}, {kKeyF12, 123}, {kKeyKeypadEnter, 13}, {kKeyRightCtrl, 163},
        {kKeyRightAlt, 165}, {kKeyPause, 19}, {kKeyUp, 38}, {kKeyLeft, 37}, {kKeyRight, 39}, {kKeyDown, 40},
        {kKeyDelete, 46}, {kKeySleep, 95},
        {kKeyNone, 0}, {84, 0}, {100, 0}, {255, 0},  // codes no key sends
    };
    // clang-format on
    for (auto [scan, vk] : cases) EXPECT_EQ(t[scan], vk) << "scan code " << scan;
}

TEST(SdlKeys, MapToDirectInputCodes) {
    // clang-format off
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, kKeyEscape}, {SDL_SCANCODE_1, kKey1}, {SDL_SCANCODE_0, kKey0},
        {SDL_SCANCODE_Q, kKeyQ}, {SDL_SCANCODE_P, kKeyP}, {SDL_SCANCODE_RETURN, kKeyEnter},
        {SDL_SCANCODE_LCTRL, kKeyLeftCtrl}, {SDL_SCANCODE_A, kKeyA}, {SDL_SCANCODE_L, kKeyL},
        {SDL_SCANCODE_Z, kKeyZ}, {SDL_SCANCODE_M, kKeyM}, {SDL_SCANCODE_SPACE, kKeySpace},
        {SDL_SCANCODE_F1, kKeyF1}, {SDL_SCANCODE_F10, kKeyF10}, {SDL_SCANCODE_F12, kKeyF12},
        {SDL_SCANCODE_RCTRL, kKeyRightCtrl}, {SDL_SCANCODE_RALT, kKeyRightAlt},
        {SDL_SCANCODE_PAUSE, kKeyPause}, {SDL_SCANCODE_UP, kKeyUp}, {SDL_SCANCODE_LEFT, kKeyLeft},
        {SDL_SCANCODE_RIGHT, kKeyRight}, {SDL_SCANCODE_DOWN, kKeyDown}, {SDL_SCANCODE_DELETE, kKeyDelete},
        {SDL_SCANCODE_KP_ENTER, kKeyKeypadEnter}, {SDL_SCANCODE_LSHIFT, kKeyLeftShift},
        {SDL_SCANCODE_RSHIFT, kKeyRightShift}, {SDL_SCANCODE_LALT, kKeyLeftAlt}, {SDL_SCANCODE_F13, kKeyNone},
    };
    // clang-format on
    for (auto [sdl, dik] : cases) EXPECT_EQ(DirectInputCode(sdl), dik) << "SDL scancode " << sdl;
    // Numbers outside SDL's range, below or above, must give 0 as well, so a caller can pass on a
    // scancode without checking it first.
    EXPECT_EQ(DirectInputCode(-1), 0);
    EXPECT_EQ(DirectInputCode(100000), 0);
}

TEST(SdlKeys, EveryScanCodeWithAVirtualKeyComesFromSomeSdlKey) {
    // The game's keys must all be reachable from a real keyboard.
    std::array<bool, 256> reachable{};
    // The result is used as an index as it comes, so DirectInputCode has to stay within 0 to 255.
    // SDL keys that give 0 mark slot 0, which the loop below leaves out by starting at 1.
    for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) reachable[DirectInputCode(sdl)] = true;
    const auto& t = ScanCodeToVirtualKey();
    for (int scan = 1; scan < 256; ++scan)
        if (t[scan]) {
            EXPECT_TRUE(reachable[scan]) << "scan code " << scan;
        }
}

// A code has to match whole and in its exact case: "keya" and "KeyA " with a trailing space both
// find nothing. Two codes may share a key, as MetaLeft and OSLeft do for the left Windows key.
TEST(DomKeys, MapToDirectInputCodes) {
    // clang-format off
    const std::pair<const char*, int> cases[] = {
        {"Escape", kKeyEscape}, {"Digit1", kKey1}, {"Digit0", kKey0}, {"KeyQ", kKeyQ}, {"KeyP", kKeyP},
        {"Enter", kKeyEnter}, {"NumpadEnter", kKeyKeypadEnter}, {"ControlLeft", kKeyLeftCtrl},
        {"AltRight", kKeyRightAlt}, {"Space", kKeySpace}, {"F11", kKeyF11}, {"ArrowUp", kKeyUp},
        {"ArrowLeft", kKeyLeft}, {"ArrowRight", kKeyRight}, {"ArrowDown", kKeyDown}, {"Quote", kKeyApostrophe},
        {"MetaLeft", kKeyLeftWindows}, {"OSLeft", kKeyLeftWindows},
        {"", kKeyNone}, {"F13", kKeyNone}, {"keya", kKeyNone}, {"KeyA ", kKeyNone},  // none of the game's
    };
    // clang-format on
    for (auto [code, dik] : cases) EXPECT_EQ(DirectInputCodeOfDomCode(code), dik) << '"' << code << '"';
}

// The check runs one way: a scan code that SDL can produce needs a row in DomKeys, but DomKeys may
// hold more. Adding a key to the SDL table alone therefore fails here.
TEST(DomKeys, ABrowserReachesEveryKeyAKeyboardDoes) {
    std::array<bool, 256> reachable{};
    for (const DomKey& k : DomKeys()) reachable[static_cast<std::size_t>(k.key)] = true;
    for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl)
        if (int dik = DirectInputCode(sdl)) {
            EXPECT_TRUE(reachable[static_cast<std::size_t>(dik)]) << "scan code " << dik;
        }
}

// A letter's virtual key is its capital, yet the keysym expected is the small letter, so 'A' gives
// XK_a. Codes without a keysym, here 0 and 255, give 0.
TEST(X11Keys, VirtualKeysOfTheKeepKeyHaveKeysyms) {
    const std::pair<int, unsigned long> cases[] = {
        {123, XK_F12},  {112, XK_F1},    {'A', XK_a},   {'0', XK_0},         {9, XK_Tab}, {115, XK_F4},
        {19, XK_Pause}, {27, XK_Escape}, {96, XK_KP_0}, {186, XK_semicolon}, {0, 0},      {255, 0},
    };
    for (auto [vk, sym] : cases) EXPECT_EQ(KeysymForVirtualKey(vk), sym) << vk;
}

class KeepKeyModifiers : public ::testing::Test {
protected:
    KeepKeyModifiers() : engine(clock, paths, devices) {}
    ManualClock clock;
    GamePaths paths{"."};
    NullDeviceFactory devices{clock};
    // Declared last because members are built in order of declaration and the engine is
    // constructed from the three above; it is also the first to be destroyed.
    Engine engine;
};

// The two sets must be equal, so an extra modifier held spoils the match just as a missing one
// does. The left and right keys of a pair count as the same modifier, and holding both changes
// nothing.
TEST_F(KeepKeyModifiers, WantedAndHeldSetsUseAltOneCtrlTwoShiftFour) {
    struct Case {
        std::uint8_t shift, alt, ctrl;
        std::vector<int> held;
        bool match;
    } cases[] = {
        {0, 0, 0, {}, true},                               // F12 alone
        {0, 0, 0, {kKeyLeftCtrl}, false},                  // an extra Ctrl held does nothing
        {0, 1, 1, {kKeyLeftAlt, kKeyRightCtrl}, true},     // left Alt and right Ctrl
        {0, 1, 1, {kKeyRightAlt, kKeyLeftCtrl}, true},     // right Alt and left Ctrl
        {1, 0, 0, {kKeyRightShift}, true},                 // right Shift
        {1, 0, 0, {kKeyLeftShift, kKeyRightShift}, true},  // both Shifts are one modifier
        {1, 1, 0, {kKeyLeftShift}, false},                 // Alt missing
        {0, 0, 1, {kKeyLeftCtrl, kKeyLeftShift}, false},   // Shift extra
    };
    for (const Case& c : cases) {
        TSettings s;
        s.KeepKeyShift = c.shift;
        s.KeepKeyAlt = c.alt;
        s.KeepKeyCtrl = c.ctrl;
        for (int k : c.held) engine.Input().KeyDown(k);
        EXPECT_EQ(FrameLoop::WantedModifiers(s) == FrameLoop::HeldModifiers(engine), c.match);
        // All the cases share one engine. Without the release, the Alt and Ctrl of the fourth case
        // would still be down in the fifth, which wants Shift alone.
        engine.Input().ReleaseAll();
    }
}

}  // namespace
}  // namespace gw
