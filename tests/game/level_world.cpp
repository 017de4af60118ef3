/*
 * Builds a playable game in a temporary folder and drives it frame by frame for the tests. The
 * constructor writes the files, opens the engine and runs the scene construction, which leaves the
 * game in the main menu. StartGame asks for a level and Step lets the frame dispatch build it, so
 * the other helpers work on a running level afterwards. The dispatch reaches the level start
 * through a replaced screens object that counts into LevelStarts.
 */
#include "tests/game/level_world.h"

#include <utility>

#include "engine/core/font_format.h"
#include "scene/game_flow.h"

namespace gw::test {

namespace {

// Gives each picture its own opaque colour: entry 0 gets 20 in the low bits, entry 1 gets 60, and
// from entry 6 (260) the value runs over into the next colour byte.
Bytes OnePixelPack(int entries) {
    std::vector<Bytes> pictures;
    for (int i = 0; i < entries; ++i)
        pictures.push_back(MakePng(1, 1, 0xFF000000u | std::uint32_t(i * 40 + 20)));
    return MakePack(pictures);
}

}  // namespace

void WriteLevelFiles(const TempGameDir& dir) {
    dir.WriteQuadMesh();
    const auto data = dir.path() / "data";
    const std::pair<const char*, int> packs[] = {
        {"Hero.dat", 36},      {"Zombie.dat", 18},   {"Witch.dat", 12},       {"Skelet.dat", 20},
        {"Platforms.dat", 2},  {"Graves.dat", 2},    {"Bonuses.dat", 8},      {"Interface.dat", 6},
        {"Lifes.dat", 3},      {"Numbers.dat", 10},  {"ProgressBar.dat", 10}, {"GameBack.dat", 4},
        {"Background.dat", 4}, {"MainMenu.dat", 16}, {"Forms.dat", 56},
    };
    for (const auto& [name, entries] : packs) WriteFile(data / name, OnePixelPack(entries));
    for (const char* name : {"loading.jpg", "GameOver.png", "splash.png", "cursor.png", "Over1.png",
                             "Over2.png", "Over3.png", "Over4.png", "Over5.png"})
        WriteFile(data / name, MakePng(1, 1));
    WriteFile(data / "particle_clot.dds", MakeDds(1, 1));
    std::filesystem::create_directories(data / "_fontw");
    std::filesystem::create_directories(data / "_fontg");
    WriteFile(data / "_fontw" / "Lezvie KK.wid", MakeTinyFont());
    WriteFile(data / "_fontg" / "DS CenturyCapitals.wid", MakeTinyFont());
    const Bytes wav = MakeWav(0.05);
    for (const char* name :
         {"money.wav",       "AMMO.wav",      "HPPlus.wav",       "HugeHPPlus.wav",     "LifePlus.wav",
          "supercord.wav",   "musmenu.wav",   "musgame.wav",      "level_complete.wav", "game_over.wav",
          "out_time.wav",    "step.wav",      "hero_jump.wav",    "damage.wav",         "hero_die.wav",
          "kol.wav",         "cord.wav",      "monster_step.wav", "kol_hit.wav",        "zombie_hit.wav",
          "zombie_die.wav",  "witch_hit.wav", "witch_die.wav",    "skelet_hit.wav",     "skelet_die.wav",
          "mainmenuchg.WAV", "btn_clk.wav"})
        WriteFile(dir.path() / "sound" / name, wav);
}

namespace {

// The game's own per-frame calls, counting the levels built.
class CountingScreens final : public ScreenUpdates {
public:
    explicit CountingScreens(int& starts) : starts_(starts) {}
    // Counts first and then hands over to the real level start, so the game behaves as it would
    // without the counter.
    void GameStartLevel(GameContext& game) override {
        ++starts_;
        ScreenUpdates::GameStartLevel(game);
    }

private:
    int& starts_;
};

}  // namespace

LevelWorld::LevelWorld(std::uint64_t seed) {
    // The files and the seed must be in place before SceneConstruction, which loads from the
    // folder and may already draw random numbers.
    WriteLevelFiles(dir);
    game.FixedSeed = seed;
    engine.i3ImpactOpen(1, 0);
    SceneConstruction(game);
    game.SceneBrightness = 200;  // the menus' fade-in is over
    // Replaced only after the construction, so LevelStarts counts from the first level a test asks
    // for.
    game.Screens = std::make_unique<CountingScreens>(LevelStarts);
}

void LevelWorld::StartGame(int type, int level) {
    BeginGame(game, static_cast<std::uint8_t>(type), level);
    Step();
}

void LevelWorld::Step() {
    // Time moves first, so everything in this frame sees the new time, and by the same amount
    // whatever the speed of the machine.
    clock.AdvanceMicros(kFrameMicros);
    engine.i3ImpactRunBegin();
    FrameDispatch(game);
    engine.i3ImpactRender();
}

void LevelWorld::Press(int scanCode) {
    // The key has to stay down across the Step, because input is sampled there; a press and
    // release between two frames could go unseen.
    Hold(scanCode);
    Step();
    Release(scanCode);
}

THero& LevelWorld::Hero() {
    return *Game().Actors().Hero;
}

}  // namespace gw::test
