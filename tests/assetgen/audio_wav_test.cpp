// Every sound the game opens: present under its exact name, in the stated
// WAV format, under the peak limit, music quieter than effects, and loops
// that join without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "common/asset_set.h"
#include "engine/core/byte_io.h"

namespace gw::assetgen {
namespace {

// Generates the game's sounds once and measures the finished WAV bytes. The fixture fills set_
// before its first test and the tests only read it, finding files by path with Find. ReadWav
// decodes a file into interleaved 16-bit samples, from which the tests take peaks, the loudest 50
// ms, the step at the loop's seam and the duration. The report entries in set_->sounds are held
// against the same kind of measurements. A path listed in kMusic counts as music, and every other
// one as an effect.
struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Reads the canonical 44-byte header layout our writer uses; fails the test on anything else.
Wav ReadWav(const std::vector<std::uint8_t>& bytes) {
    Wav w;
    ByteReader in(bytes);
    // Each call consumes four bytes, so the reads below must stay in the header's order.
    auto tag = [&] {
        auto t = in.take(4);
        return std::string(t.begin(), t.end());
    };
    EXPECT_EQ(tag(), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(in.u32(), bytes.size() - 8);
    EXPECT_EQ(tag(), "WAVE");
    EXPECT_EQ(tag(), "fmt ");
    EXPECT_EQ(in.u32(), 16u);
    w.format = in.u16();
    w.channels = in.u16();
    w.rate = static_cast<int>(in.u32());
    const std::uint32_t byteRate = in.u32();
    const std::uint16_t align = in.u16();
    w.bits = in.u16();
    // Two bytes per sample: stereo at 44100 Hz gives 44100 * 2 * 2 = 176400 bytes a second and an
    // align of 4.
    EXPECT_EQ(byteRate, static_cast<std::uint32_t>(w.rate * w.channels * 2));
    EXPECT_EQ(align, w.channels * 2);
    EXPECT_EQ(tag(), "data");
    const std::uint32_t size = in.u32();
    // Holds only if the samples are the last chunk, with nothing after them.
    EXPECT_EQ(size, in.remaining());
    // The max keeps a channel count of 0 from dividing by zero, so a broken header shows up as a
    // failed check and not as a crash.
    EXPECT_EQ(size % (2u * static_cast<unsigned>(std::max(w.channels, 1))), 0u);
    for (std::uint32_t i = 0; i < size / 2; ++i) w.samples.push_back(in.i16());
    EXPECT_TRUE(in.ok());
    return w;
}

double Db(double linear) {
    // The floor of 1e-9 makes silence -180 dB, where the logarithm of 0 would give minus infinity.
    return 20 * std::log10(std::max(linear, 1e-9));
}

class GameSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        set_ = new AssetSet;
        GenerateSounds(*set_);
    }
    static void TearDownTestSuite() {
        delete set_;
        set_ = nullptr;
    }
    // The match is exact, case included, and null means no such file. The pointer leads into
    // set_->files, so it lasts only until the suite is torn down.
    static const AssetFile* Find(const std::string& path) {
        for (const auto& f : set_->files)
            if (f.path == path) return &f;
        return nullptr;
    }
    static inline AssetSet* set_ = nullptr;
};

const std::set<std::string> kMusic = {"sound/musmenu.wav", "sound/musgame.wav"};

// Exactly the names the game opens, case included.
const char* const kAllSounds[] = {
    "sound/step.wav",        "sound/hero_jump.wav",  "sound/damage.wav",         "sound/hero_die.wav",
    "sound/kol.wav",         "sound/cord.wav",       "sound/kol_hit.wav",        "sound/monster_step.wav",
    "sound/zombie_hit.wav",  "sound/zombie_die.wav", "sound/witch_hit.wav",      "sound/witch_die.wav",
    "sound/skelet_hit.wav",  "sound/skelet_die.wav", "sound/money.wav",          "sound/AMMO.wav",
    "sound/HPPlus.wav",      "sound/HugeHPPlus.wav", "sound/LifePlus.wav",       "sound/supercord.wav",
    "sound/mainmenuchg.WAV", "sound/btn_clk.wav",    "sound/level_complete.wav", "sound/game_over.wav",
    "sound/out_time.wav",    "sound/musmenu.wav",    "sound/musgame.wav"};

TEST_F(GameSounds, EveryNameTheGameOpensIsMadeOnce) {
    // A multiset keeps duplicates: a file made twice counts 2 and fails, where a plain set would
    // hide it.
    std::multiset<std::string> made;
    for (const auto& f : set_->files) made.insert(f.path);
    for (const char* name : kAllSounds) EXPECT_EQ(made.count(name), 1u) << name;
    // With each name found exactly once, equal totals also rule out files that are not on the
    // list.
    EXPECT_EQ(set_->files.size(), std::size(kAllSounds));
    EXPECT_EQ(set_->sounds.size(), std::size(kAllSounds));
}

TEST_F(GameSounds, EveryWavHasTheFormatAndStaysUnderMinusOneDbfs) {
    // -1 dB is a factor of about 0.891, so the limit is about 29203 of 32767.
    const double limit = 32767 * std::pow(10.0, -1.0 / 20);
    for (const auto& f : set_->files) {
        SCOPED_TRACE(f.path);
        Wav w = ReadWav(f.bytes);
        EXPECT_EQ(w.format, 1);  // PCM
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.channels, kMusic.count(f.path) ? 2 : 1);
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        for (auto s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak, limit);
        EXPECT_GT(peak, 32767 / 10) << "nearly silent";
    }
}

// The RMS of the loudest 50 ms, the level the ear judges a short effect by.
double LoudestWindowDb(const std::vector<std::int16_t>& s, int channels) {
    // 50 ms at 44100 Hz is 2205 frames. Samples are interleaved, so a stereo window spans 4410 of
    // them.
    const std::size_t window = 2205 * static_cast<std::size_t>(channels);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A running sum: the newest square comes in and the one that has left the window goes out.
        // The squares are whole numbers and their sum stays far below 2^53, so the double is exact
        // and does not drift.
        sum += double(s[i]) * s[i];
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    // Divides by the full window even when the sound is shorter, so a steady 25 ms sound reads
    // about 3 dB lower than the same level held for 50 ms.
    return Db(std::sqrt(best / static_cast<double>(window)) / 32767);
}

TEST_F(GameSounds, EffectsShareALoudnessAndTheMusicSitsBelowThem) {
    std::vector<double> effects;
    std::map<std::string, double> music;
    for (const auto& f : set_->files) {
        Wav w = ReadWav(f.bytes);
        double level = LoudestWindowDb(w.samples, w.channels);
        if (kMusic.count(f.path))
            music[f.path] = level;
        else
            effects.push_back(level);
    }
    std::sort(effects.begin(), effects.end());
    // The list has 27 names, two of them music, so 25 effects remain and index 12 is the true
    // middle.
    const double median = effects[effects.size() / 2];
    // Sharp or frequent sounds may sit a few dB lower, nothing far off.
    EXPECT_GE(effects.front(), median - 7);
    EXPECT_LE(effects.back(), median + 1);
    for (const auto& [name, level] : music) EXPECT_LE(level, median - 5) << name;
}

TEST_F(GameSounds, MusicLoopsJoinWithoutAJumpAndHaveTheirLength) {
    // The shortest and longest length allowed, in seconds.
    const std::map<std::string, std::pair<double, double>> lengths = {{"sound/musmenu.wav", {50, 70}},
                                                                      {"sound/musgame.wav", {60, 120}}};
    for (const auto& [name, range] : lengths) {
        SCOPED_TRACE(name);
        const AssetFile* file = Find(name);
        ASSERT_NE(file, nullptr);
        Wav w = ReadWav(file->bytes);
        const std::size_t frames = w.samples.size() / 2;
        const double seconds = static_cast<double>(frames) / 44100;
        EXPECT_GE(seconds, range.first);
        EXPECT_LE(seconds, range.second);
        for (int c = 0; c < 2; ++c) {
            // Steps inside the music, sorted, to compare the seam with.
            std::vector<int> steps;
            for (std::size_t i = 1; i < frames; ++i)
                steps.push_back(std::abs(w.samples[2 * i + c] - w.samples[2 * (i - 1) + c]));
            std::sort(steps.begin(), steps.end());
            // The step from the last frame back to the first, which is what is heard each time the
            // loop repeats.
            const int seam =
                std::abs(w.samples[static_cast<std::size_t>(c)] - w.samples[2 * (frames - 1) + c]);
            // The 99.9th percentile: a 60 s loop has 2645999 steps and index 2643353 is taken, so
            // the seam may be no larger than a step the music itself makes now and then.
            EXPECT_LE(seam, steps[steps.size() * 999 / 1000]) << "channel " << c;
        }
    }
}

// Walking repeats the step sounds every 150 ms; a longer sound would be cut
// off by its own restart or skip every other step.
TEST_F(GameSounds, StepsEndBeforeTheNextStepIsDue) {
    for (const char* name : {"sound/step.wav", "sound/monster_step.wav"}) {
        const AssetFile* file = Find(name);
        ASSERT_NE(file, nullptr) << name;
        // The effects are mono, so samples equal frames, and 0.15 s is 6615 of them.
        EXPECT_LT(static_cast<double>(ReadWav(file->bytes).samples.size()) / 44100, 0.15) << name;
    }
}

TEST_F(GameSounds, ReportNamesEverySoundWithItsMeasuredLevels) {
    for (const auto& s : set_->sounds) {
        SCOPED_TRACE(s.name);
        // Report names leave out the folder that file paths carry.
        const AssetFile* file = Find("sound/" + s.name);
        ASSERT_NE(file, nullptr);
        Wav w = ReadWav(file->bytes);
        // One frame lasts about 0.00002 s, so this tolerance demands a length exact to the frame.
        EXPECT_NEAR(s.seconds, static_cast<double>(w.samples.size()) / w.channels / 44100, 1e-6);
        int peak = 0;
        for (auto v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_NEAR(s.peakDbfs, Db(peak / 32767.0), 0.05);
        // RMS equals the peak only if all samples have the same magnitude, so for a real sound it
        // must lie below.
        EXPECT_LT(s.rmsDbfs, s.peakDbfs);
    }
}

}  // namespace
}  // namespace gw::assetgen
