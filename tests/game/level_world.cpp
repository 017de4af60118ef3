#include "tests/game/level_world.h"

#include "engine/core/font_format.h"
#include "scene/script_directives.h"

#include <string>
#include <utility>

namespace gw::test {

namespace {

Bytes OnePixelPack(int entries) {
    std::vector<Bytes> pictures;
    for (int i = 0; i < entries; ++i) pictures.push_back(MakePng(1, 1, 0xFF000000u | std::uint32_t(i * 40 + 20)));
    return MakePack(pictures);
}

// A 1x1 uncompressed 32-bit DDS.
Bytes ParticleDds() {
    Bytes b(132, 0);
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(0, 0x20534444u);
    put(4, 124);
    put(12, 1);
    put(16, 1);
    put(76, 32);
    put(80, 0x41);
    put(88, 32);
    put(92, 0x000000FFu);
    put(96, 0x0000FF00u);
    put(100, 0x00FF0000u);
    put(104, 0xFF000000u);
    put(128, 0xFFFFFFFFu);
    return b;
}

// Printable ASCII, every glyph a 2 x 2 block.
Bytes TinyFont() {
    FontFile font;
    font.lineHeightPx = 10;
    font.unitsPerPx = 0.1f;
    font.baselinePx = 8;
    font.firstCode = 32;
    font.glyphs.resize(95, FontGlyph{0, 0, 2, 2, 0, 0, 5});
    font.png = MakePng(4, 4);
    return SerializeFontFile(font);
}

}  // namespace

void WriteLevelFiles(const TempGameDir& dir) {
    dir.WriteQuadMesh();
    const auto data = dir.path() / "data";
    const std::pair<const char*, int> packs[] = {
        {"Hero.dat", 36},   {"Zombie.dat", 18},     {"Witch.dat", 12},   {"Skelet.dat", 20},
        {"Platforms.dat", 2}, {"Graves.dat", 2},    {"Bonuses.dat", 8},  {"Interface.dat", 6},
        {"Lifes.dat", 3},   {"Numbers.dat", 10},    {"ProgressBar.dat", 10}, {"GameBack.dat", 4},
        {"Background.dat", 4},
    };
    for (const auto& [name, entries] : packs) WriteFile(data / name, OnePixelPack(entries));
    for (const char* name : {"loading.jpg", "GameOver.png", "splash.png", "cursor.png"})
        WriteFile(data / name, MakePng(1, 1));
    WriteFile(data / "particle_clot.dds", ParticleDds());
    std::filesystem::create_directories(data / "_fontw");
    std::filesystem::create_directories(data / "_fontg");
    WriteFile(data / "_fontw" / "Lezvie KK.wid", TinyFont());
    WriteFile(data / "_fontg" / "DS CenturyCapitals.wid", TinyFont());
    const Bytes wav = MakeWav(0.05);
    for (const char* name :
         {"money.wav", "AMMO.wav", "HPPlus.wav", "HugeHPPlus.wav", "LifePlus.wav", "supercord.wav", "musmenu.wav",
          "musgame.wav", "level_complete.wav", "game_over.wav", "out_time.wav", "step.wav", "hero_jump.wav",
          "damage.wav", "hero_die.wav", "kol.wav", "cord.wav", "monster_step.wav", "kol_hit.wav",
          "zombie_hit.wav", "zombie_die.wav", "witch_hit.wav", "witch_die.wav", "skelet_hit.wav",
          "skelet_die.wav", "mainmenuchg.WAV", "btn_clk.wav"})
        WriteFile(dir.path() / "sound" / name, wav);
}

namespace {

// The game's own per-frame calls, counting the levels built.
class CountingScreens final : public ScreenUpdates {
public:
    explicit CountingScreens(int& starts) : starts_(starts) {}
    void GameStartLevel(GameContext& game) override {
        ++starts_;
        ScreenUpdates::GameStartLevel(game);
    }

private:
    int& starts_;
};

}  // namespace

LevelWorld::LevelWorld(std::uint64_t seed)
    : paths(dir.path()),
      devices(clock),
      engine(clock, paths, devices),
      game(Services{clock, engine, paths, shell, windows}) {
    WriteLevelFiles(dir);
    game.FixedSeed = seed;
    engine.i3ImpactOpen(1, 0);
    SceneConstruction(game);
    game.SceneBrightness = 200;  // the menus' fade-in is over
    game.Screens = std::make_unique<CountingScreens>(LevelStarts);
}

void LevelWorld::StartGame(int type, int level) {
    RunScriptDirective(game, "start", {std::to_string(type), std::to_string(level)});
    Step();
}

void LevelWorld::Step() {
    clock.AdvanceMicros(kFrameMicros);
    engine.i3ImpactRunBegin();
    FrameDispatch(game);
    engine.i3ImpactRunEnd();
    engine.i3ImpactRender();
}

void LevelWorld::Press(int scanCode) {
    Hold(scanCode);
    Step();
    Release(scanCode);
}

THero& LevelWorld::Hero() { return *Game().Hero; }

}  // namespace gw::test
