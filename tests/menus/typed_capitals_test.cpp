// A fast typist presses Shift and the letter in the same frame, and often
// lets go of both before the frame samples them (xdotool's type does); every
// letter must come through as its capital in each field a player types into,
// as it does when Shift was held from an earlier frame.
#include <string>
#include <tuple>

#include "platform/key_names.h"
#include "tests/menus/menu_world.h"

namespace gw::test {
namespace {

enum class Field { Name, EntryCountry, OptionsCountry };
enum class ShiftPress {
    SameFrame,         // Shift and the letter down together, held as the frame samples
    EarlierFrame,      // Shift held from the frame before
    UpBeforeTheFrame,  // Shift, letter, letter up, Shift up, all between two frames
    UpWithTheLetter,   // Shift down in the frame before, up again with the letter
};

constexpr int kLetterKeys[] = {kKeyQ, kKeyW, kKeyE, kKeyR, kKeyT, kKeyY, kKeyU, kKeyI, kKeyO,
                               kKeyP, kKeyA, kKeyS, kKeyD, kKeyF, kKeyG, kKeyH, kKeyJ, kKeyK,
                               kKeyL, kKeyZ, kKeyX, kKeyC, kKeyV, kKeyB, kKeyN, kKeyM};

using CapitalCase = std::tuple<int, ShiftPress, Field, int>;

// The whole game with one typing field open and empty.
class TypingField : public ::testing::Test {
protected:
    TShortString<10>& OpenField(Field field) {
        GameContext& game = world.game;
        if (field == Field::OptionsCountry) {
            game.Data.EditSettings = game.Data.Settings;
            world.Menus().OptMenu.Open();
            world.Menus().OptMenu.Focus = 4;
            game.SetGameState(gsOptionsCountry);
            game.Data.EditSettings.Country.Assign("");
            return game.Data.EditSettings.Country;
        }
        game.MenuMode = 0;
        world.Game().SetScore(350);
        game.Data.RecordPlace = 10;
        TRecordInputMenu& entry = world.Menus().RecordInputMenu;
        entry.Show();
        entry.PlayerName.Assign("");
        entry.PlayerCountry.Assign("");
        if (field == Field::Name) return entry.PlayerName;
        world.Key(kKeyDown);
        return entry.PlayerCountry;
    }

    MenuWorld world;
};

class TypedCapitals : public TypingField, public ::testing::WithParamInterface<CapitalCase> {};

TEST_P(TypedCapitals, ShiftWithTheLetterTypesItsCapital) {
    const auto [letter, press, field, shiftKey] = GetParam();
    TShortString<10>& text = OpenField(field);
    const auto state = world.game.GameState;

    world.Hold(shiftKey);
    if (press == ShiftPress::EarlierFrame || press == ShiftPress::UpWithTheLetter) world.Step();
    world.Hold(letter);
    const bool upBeforeSample = press == ShiftPress::UpBeforeTheFrame || press == ShiftPress::UpWithTheLetter;
    if (!upBeforeSample) world.Step();
    world.Release(letter);
    world.Release(shiftKey);
    if (upBeforeSample) world.Step();
    world.Key(letter);  // and small once Shift is up

    const std::string capital(KeyName(letter));
    EXPECT_EQ(text.Text(), capital + static_cast<char>(capital[0] - 'A' + 'a'));
    EXPECT_EQ(world.game.GameState, state);
}

std::string CaseName(const ::testing::TestParamInfo<CapitalCase>& info) {
    const auto [letter, press, field, shiftKey] = info.param;
    const char* fields[] = {"Name", "EntryCountry", "OptionsCountry"};
    const char* presses[] = {"SameFrame", "EarlierFrame", "UpBeforeTheFrame", "UpWithTheLetter"};
    return std::string(KeyName(letter)) + presses[static_cast<int>(press)] + fields[static_cast<int>(field)] +
           (shiftKey == kKeyLeftShift ? "" : "RightShift");
}

INSTANTIATE_TEST_SUITE_P(
    EveryLetter, TypedCapitals,
    ::testing::Combine(::testing::ValuesIn(kLetterKeys),
                       ::testing::Values(ShiftPress::SameFrame, ShiftPress::EarlierFrame,
                                         ShiftPress::UpBeforeTheFrame, ShiftPress::UpWithTheLetter),
                       ::testing::Values(Field::Name, Field::EntryCountry, Field::OptionsCountry),
                       ::testing::Values(kKeyLeftShift)),
    CaseName);

// The right Shift (54) sits above Z..M too, and Ctrl and Alt above several
// letters: none of them is ever the key typed.
INSTANTIATE_TEST_SUITE_P(RightShift, TypedCapitals,
                         ::testing::Combine(::testing::Values(kKeyZ, kKeyN, kKeyM, kKeyQ),
                                            ::testing::Values(ShiftPress::SameFrame),
                                            ::testing::Values(Field::Name, Field::OptionsCountry),
                                            ::testing::Values(kKeyRightShift)),
                         CaseName);

struct ModifierCase {
    const char* label;
    int modifier;
    int letter;
    const char* typed;
};

class ModifierWithLetter : public TypingField, public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(ModifierWithLetter, TheLetterIsTypedNotTheModifier) {
    TShortString<10>& text = OpenField(Field::Name);
    world.Keys({GetParam().modifier, GetParam().letter});
    EXPECT_EQ(text.Text(), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, ModifierWithLetter,
                         ::testing::Values(ModifierCase{"LeftCtrl", kKeyLeftCtrl, kKeyA, "a"},
                                           ModifierCase{"RightCtrl", kKeyRightCtrl, kKeyM, "m"},
                                           ModifierCase{"LeftAlt", kKeyLeftAlt, kKeyZ, "z"},
                                           ModifierCase{"RightAlt", kKeyRightAlt, kKeyN, "n"}),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
}  // namespace gw::test
