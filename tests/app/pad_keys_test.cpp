#include "platform/pad_keys.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// The keyboard's keys, as the game reads them.
constexpr int kEscape = 1, kEnter = 28, kCtrl = 29, kSpace = 57, kPause = 197;
constexpr int kUp = 200, kLeft = 203, kRight = 205, kDown = 208;

struct PadRow {
    PadControl control;
    const char* name;
    int menus, play;
};

TEST(PadKeys, EachControlPressesTheKeyOfTheLayoutOnScreen) {
    const PadRow rows[] = {
        {PadControl::A, "A", kEnter, kUp},
        {PadControl::B, "B", kEscape, kSpace},
        {PadControl::X, "X", 0, kCtrl},
        {PadControl::Y, "Y", 0, 0},
        {PadControl::Back, "Back", kEscape, kEscape},
        {PadControl::Start, "Start", kEnter, kPause},
        {PadControl::DpadUp, "DpadUp", kUp, kUp},
        {PadControl::DpadDown, "DpadDown", kDown, kDown},
        {PadControl::DpadLeft, "DpadLeft", kLeft, kLeft},
        {PadControl::DpadRight, "DpadRight", kRight, kRight},
        {PadControl::StickUp, "StickUp", kUp, 0},
        {PadControl::StickDown, "StickDown", kDown, 0},
        {PadControl::StickLeft, "StickLeft", kLeft, kLeft},
        {PadControl::StickRight, "StickRight", kRight, kRight},
    };
    static_assert(std::size(rows) == static_cast<std::size_t>(PadControl::Count), "every control has a row");
    for (const PadRow& r : rows) {
        EXPECT_EQ(PadKey(r.control, PadLayout::Menus), r.menus) << r.name << " in the menus";
        EXPECT_EQ(PadKey(r.control, PadLayout::Play), r.play) << r.name << " in a level";
    }
}

}  // namespace
}  // namespace gw
