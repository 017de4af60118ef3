#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "audio/effects.h"
#include "audio/music.h"
#include "audio/score.h"
#include "audio/wav.h"
#include "common/asset_set.h"

namespace gw::assetgen {
namespace {

using namespace audio;

// Effects are matched on their loudest 50 ms; frequent small sounds (steps,
// menu ticks) sit a few dB lower so they do not tire the ear.
constexpr double kEffectLoudnessDbfs = -12;
constexpr double kEffectPeakDbfs = -1.2;  // a margin under -1 dBFS for rounding
constexpr double kMusicRmsDbfs = -24;
constexpr double kMusicPeakDbfs = -4;

struct EffectEntry {
    const char* file;
    double offsetDb;
    Mono (*make)();
};

constexpr EffectEntry kEffects[] = {
    {"sound/step.wav", -4, MakeStep},
    {"sound/hero_jump.wav", -2, MakeJump},
    {"sound/damage.wav", 0, MakeDamage},
    {"sound/hero_die.wav", 0, MakeHeroDie},
    {"sound/kol.wav", -1, MakeThrow},
    {"sound/cord.wav", 0, MakeCord},
    {"sound/kol_hit.wav", 0, MakeStakeHit},
    {"sound/monster_step.wav", -5, MakeMonsterStep},
    {"sound/zombie_hit.wav", 0, MakeZombieAttack},
    {"sound/zombie_die.wav", 0, MakeZombieDie},
    {"sound/witch_hit.wav", 0, MakeWitchAttack},
    {"sound/witch_die.wav", 0, MakeWitchDie},
    {"sound/skelet_hit.wav", 0, MakeSkeletonAttack},
    {"sound/skelet_die.wav", 0, MakeSkeletonDie},
    {"sound/money.wav", 0, MakeCoins},
    {"sound/AMMO.wav", 0, MakeAmmo},
    {"sound/HPPlus.wav", 0, MakeHealth},
    {"sound/HugeHPPlus.wav", 0, MakeHugeHealth},
    {"sound/LifePlus.wav", 0, MakeLife},
    {"sound/supercord.wav", 0, MakeSuperCord},
    {"sound/mainmenuchg.WAV", -5, MakeHover},
    {"sound/btn_clk.wav", -3, MakeClick},
};

// Scored sounds, each with the seed of its players' small variations, so
// that one stays the same when another is added or goes. Jingles are played
// once, in mono; the music loops.
struct ScoredEntry {
    const char* file;
    const char* score;
    std::uint64_t seed;
};
constexpr ScoredEntry kJingles[] = {
    {"sound/level_complete.wav", "level_complete.score", 501},
    {"sound/game_over.wav", "game_over.score", 502},
    {"sound/out_time.wav", "out_time.score", 503},
};
constexpr ScoredEntry kLoops[] = {
    {"sound/musmenu.wav", "musmenu.score", 504},
    {"sound/musgame.wav", "musgame.score", 505},
};

Score LoadScore(const char* name) {
    const std::filesystem::path file = std::filesystem::path(GW_ASSETS_DIR) / "audio" / name;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ParseScore(text.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

void Scale(std::vector<float>& samples, double db) {
    const float gain = DbToGain(static_cast<float>(db));
    for (float& s : samples) s *= gain;
}

// Brings a level to `target`, then lowers it if the peak would pass `peak`.
void Level(std::vector<float>& samples, double measured, double target, double peak) {
    Scale(samples, target - measured);
    const double top = MeasureLevels(samples).peakDbfs;
    if (top > peak) Scale(samples, peak - top);
}

// Ends a sound cleanly: the tail below `floorDb` (from the peak) is cut and
// the last `fadeSeconds` fade out, so nothing clicks at the end.
void Tidy(Mono& samples, float floorDb, double fadeSeconds) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    const float floor = top * DbToGain(floorDb);
    std::size_t end = samples.size();
    while (end > 0 && std::fabs(samples[end - 1]) < floor) --end;
    samples.resize(end);
    FadeOut(samples, fadeSeconds);
}

void Emit(AssetSet& out, const char* file, const std::vector<float>& samples, int channels) {
    const Levels levels = MeasureLevels(samples);
    out.files.push_back({file, EncodeWav(samples, channels)});
    const std::string path(file);
    out.sounds.push_back({path.substr(path.rfind('/') + 1),
                          static_cast<double>(samples.size() / channels) / kRate, levels.peakDbfs,
                          levels.rmsDbfs});
}

// Sharp sounds (a crack, bones) would reach the peak long before they sound
// as loud as the rest; the limiter shaves their first milliseconds instead.
void AddEffect(AssetSet& out, const char* file, const Mono& source, double offsetDb) {
    const double target = kEffectLoudnessDbfs + offsetDb;
    double gainDb = target - LoudestWindowDbfs(source);
    Mono samples;
    // Limiting takes some loudness back; a few rounds find the gain that
    // lands on the target, with at most 6 dB of extra push.
    for (int round = 0; round < 4; ++round) {
        samples = source;
        Scale(samples, gainDb);
        Limit(samples, DbToGain(static_cast<float>(kEffectPeakDbfs)));
        const double shortBy = target - LoudestWindowDbfs(samples);
        if (shortBy < 0.2) break;
        gainDb += std::min(shortBy, 6.0 / 4);
    }
    Emit(out, file, samples, 1);
}

}  // namespace

void GenerateSounds(AssetSet& out) {
    for (const auto& e : kEffects) {
        Mono samples = e.make();
        Tidy(samples, -60, 0.03);
        AddEffect(out, e.file, samples, e.offsetDb);
    }
    for (const auto& j : kJingles) {
        Mono samples = RenderOneShot(LoadScore(j.score), j.seed);
        Tidy(samples, -40, 0.4);
        AddEffect(out, j.file, samples, 0);
    }
    for (const auto& l : kLoops) {
        std::vector<float> music = RenderLoop(LoadScore(l.score), l.seed);
        Level(music, MeasureLevels(music).rmsDbfs, kMusicRmsDbfs, kMusicPeakDbfs);
        Emit(out, l.file, music, 2);
    }
}

}  // namespace gw::assetgen
