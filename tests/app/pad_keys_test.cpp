/*
 * Checks which key each gamepad control presses in the two layouts, one for the menus and one for
 * a level. A single table gives both answers for every control, and each row is looked up once per
 * layout.
 */
#include "platform/pad_keys.h"

#include <gtest/gtest.h>

#include "platform/keyboard_key.h"

namespace gw {
namespace {

// A 0 in either column means the control presses nothing in that layout, as with StickUp in a
// level.
struct PadRow {
    PadControl control;
    const char* name;
    int menus, play;
};

TEST(PadKeys, EachControlPressesTheKeyOfTheLayoutOnScreen) {
    const PadRow rows[] = {
        {PadControl::A, "A", kKeyEnter, kKeyUp},
        {PadControl::B, "B", kKeyEscape, kKeySpace},
        {PadControl::X, "X", 0, kKeyLeftCtrl},
        {PadControl::Y, "Y", 0, 0},
        {PadControl::Back, "Back", kKeyEscape, kKeyEscape},
        {PadControl::Start, "Start", kKeyEnter, kKeyPause},
        {PadControl::DpadUp, "DpadUp", kKeyUp, kKeyUp},
        {PadControl::DpadDown, "DpadDown", kKeyDown, kKeyDown},
        {PadControl::DpadLeft, "DpadLeft", kKeyLeft, kKeyLeft},
        {PadControl::DpadRight, "DpadRight", kKeyRight, kKeyRight},
        {PadControl::StickUp, "StickUp", kKeyUp, 0},
        {PadControl::StickDown, "StickDown", kKeyDown, 0},
        {PadControl::StickLeft, "StickLeft", kKeyLeft, kKeyLeft},
        {PadControl::StickRight, "StickRight", kKeyRight, kKeyRight},
    };
    // A new control stops the build until it has a row. Only the number of rows is compared, so
    // list each control once.
    static_assert(std::size(rows) == static_cast<std::size_t>(PadControl::Count), "every control has a row");
    for (const PadRow& r : rows) {
        EXPECT_EQ(PadKey(r.control, PadLayout::Menus), r.menus) << r.name << " in the menus";
        EXPECT_EQ(PadKey(r.control, PadLayout::Play), r.play) << r.name << " in a level";
    }
}

}  // namespace
}  // namespace gw
