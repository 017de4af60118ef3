#include "tests/screens/screen_world.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "scene/game_context.h"
#include "tests/game/level_world.h"

namespace gw::test {

namespace {

constexpr const char* kTextFontFile = "data/_fontw/Lezvie KK.wid";
constexpr const char* kTimerFontFile = "data/_fontg/DS CenturyCapitals.wid";

Bytes GeneratedFile(const char* name) {
    std::ifstream in(std::filesystem::path(GW_GAME_DIR) / name, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("no generated ") + name + " in " + GW_GAME_DIR);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

FontFile ParsedFont(const Bytes& bytes) {
    auto font = ParseFontFile(bytes);
    if (!font) throw std::runtime_error("a generated font does not parse");
    return std::move(*font);
}

}  // namespace

ScreenWorld::ScreenWorld() {
    WriteLevelFiles(dir);
    const Bytes text = GeneratedFile(kTextFontFile), timer = GeneratedFile(kTimerFontFile);
    WriteFile(dir.path() / kTextFontFile, text);
    WriteFile(dir.path() / kTimerFontFile, timer);
    textFont_ = ParsedFont(text);
    timerFont_ = ParsedFont(timer);
    // Full screen: the pointer is the engine's mouse.
    game.Data.Settings.Windowed = 0;
    game.FixedSeed = 7;
    engine.i3ImpactOpen(1, 0);
    SceneConstruction(game);
    game.SceneBrightness = 200;  // the menus' fade-in is over
}

void ScreenWorld::Step() {
    clock.AdvanceMicros(kFrameMicros);
    engine.i3ImpactRunBegin();
    FrameDispatch(game);
    engine.i3ImpactRender();
}

void ScreenWorld::Keys(std::initializer_list<int> keys) {
    for (int key : keys) Hold(key);
    Step();
    for (int key : keys) Release(key);
}

std::vector<PrintedBox> ScreenWorld::FrameBoxes() {
    clock.AdvanceMicros(kFrameMicros);
    engine.i3ImpactRunBegin();
    FrameDispatch(game);
    const std::vector<std::string> texts = engine.PrintedTexts();
    engine.i3ImpactRender();
    // Text is drawn after the scene light, and only text has atlas rectangles
    // there (the cursor after it draws its whole picture).
    const NullRenderDevice& device = *devices.render;
    std::vector<QuadDraw> glyphs;
    for (std::size_t i = static_cast<std::size_t>(device.quadsLit); i < device.lastFrame.size(); ++i)
        if (device.lastFrame[i].srcW > 0) glyphs.push_back(device.lastFrame[i]);
    // In the order of kTextFont and kTimerFont.
    return MatchPrintedBoxes(texts, glyphs, {&textFont_, &timerFont_});
}

}  // namespace gw::test
