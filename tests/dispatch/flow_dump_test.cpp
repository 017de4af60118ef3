/*
 * Gives the game context recognisable values, has DumpFlow write it as JSON and looks for
 * fragments of the text. Searching for fragments leaves the rest of the dump free to change.
 */
#include "scene/state_dump.h"
#include "tests/dispatch/dispatch_fixture.h"

namespace gw::test {
namespace {

TEST_F(DispatchTest, FlowDumpNamesTheStateTheLightTheSettingsAndTheTables) {
    game.SetGameState(gsPaused);
    game.SceneBrightness = 129;
    game.BrightnessRising = 0;
    // The single byte F1 must come out as the UTF-8 pair C3 B1. The literal is split because the
    // following "a" would otherwise be read as another hex digit.
    game.Data.Settings.Country.Assign(
        "Espa\xF1"
        "a");
    game.Data.DifficultyType = 2;
    game.Data.RecordPlace = 4;
    // The last entry of the last table: its expected fragment ends in "]]", which closes both
    // arrays.
    game.Data.Records[2][9].Score = 42;
    JsonWriter out;
    out.BeginObject();
    DumpFlow(game, out);
    out.EndObject();
    const std::string& json = out.str();
    for (const char* expected :
         {"\"gameState\":13", "\"gameStateName\":\"gsPaused\"", "\"menuMode\":1", "\"frameFactor\":1,",
          "\"sceneBrightness\":129", "\"brightnessRising\":0", "\"pulsePhase\":0",
          "\"settings\":{\"windowed\":0,\"soundOn\":1,\"musicOn\":1,\"country\":\"Espa\xC3\xB1"
          "a\","
          "\"keepKeyCode\":88,\"keepKeyShift\":0,\"keepKeyAlt\":0,\"keepKeyCtrl\":0}",
          "\"editSettings\":{\"windowed\":1,", "\"difficultyType\":2", "\"recordPlace\":4",
          "\"records\":[[{\"name\":\"Anonymous1\",\"score\":3000},",
          "{\"name\":\"Anonymous3\",\"score\":42}]]"})
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
}

}  // namespace
}  // namespace gw::test
