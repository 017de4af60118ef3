// The music score format and the loop renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "audio/music.h"
#include "audio/score.h"

namespace gw::assetgen::audio {
namespace {

// Follows a score from text to samples: NoteNumber turns note names into MIDI numbers, ParseScore
// turns tokens into events sorted by start beat, and RenderLoop turns the parsed score into
// interleaved stereo samples. The parser tests put the shared kHeader in front of their text, so
// the instruments p and d are known to them. The renderer is judged by comparing loudness in two
// short stretches of its output, and by running it twice with one seed.
TEST(NoteNumber, NamesGiveMidiNumbers) {
    // C-1 is 0 and an octave has 12 steps, so A4 is 12 * (4 + 1) + 9 = 69. The accidental shifts
    // the finished number: Cb4 is 60 - 1 = 59, in the octave below. B9 gives 131, so names above
    // MIDI's top note 127 are accepted.
    const std::pair<const char*, int> cases[] = {{"C4", 60}, {"A4", 69},  {"F#2", 42}, {"Bb3", 58},
                                                 {"C-1", 0}, {"B9", 131}, {"E1", 28},  {"Cb4", 59}};
    for (auto [name, midi] : cases) EXPECT_EQ(NoteNumber(name), midi) << name;
    for (const char* bad : {"H4", "C", "c4", "C#", "Cx4", "C444"})
        EXPECT_THROW(NoteNumber(bad), std::exception) << bad;
}

constexpr const char* kHeader = "tempo 120\ninstrument p pluck\ninstrument d kick\n";

TEST(ParseScore, TokensBecomeTimedEvents) {
    // On track p, E4 fills beat 0, the rest lasts until beat 3, the chord makes three events
    // there, and the one-beat pattern plays at 4 and 5. F#4 therefore lands on 6. D4 and F#4 name
    // no length and are expected to last 0.5.
    Score s = ParseScore(std::string(kHeader) +
                         "pattern two  C4:0.5 D4  end  # a comment\n"
                         "track p\n  v=0.5 g=1 E4:1 -:2 C4+E4+G4:1 [ @two ]*2 F#4\nend\n"
                         "track d\n  x:4\nend\n");
    EXPECT_DOUBLE_EQ(s.tempo, 120);
    ASSERT_EQ(s.events.size(), 10u);
    // Sorted by start; same start keeps track order.
    const struct {
        double start, length;
        float midi;
        // Counts the instrument lines from 0: p is 0, d is 1.
        int instrument;
    } expect[] = {{0, 1, 64, 0},   {0, 4, 60, 1},     {3, 1, 60, 0},   {3, 1, 64, 0},     {3, 1, 67, 0},
                  {4, 0.5, 60, 0}, {4.5, 0.5, 62, 0}, {5, 0.5, 60, 0}, {5.5, 0.5, 62, 0}, {6, 0.5, 66, 0}};
    for (std::size_t i = 0; i < std::size(expect); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(s.events[i].startBeat, expect[i].start);
        // Track p sets g=1 and keeps its full lengths. Track d sets no g, so its four-beat hit
        // lasts 4 * 0.9 = 3.6 beats.
        EXPECT_DOUBLE_EQ(s.events[i].lengthBeats, expect[i].instrument == 1 ? 4 * 0.9 : expect[i].length);
        EXPECT_FLOAT_EQ(s.events[i].midi, expect[i].midi);
        EXPECT_EQ(s.events[i].instrument, expect[i].instrument);
    }
    EXPECT_FLOAT_EQ(s.events[0].velocity, 0.5f);
}

TEST(ParseScore, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"track nobody\n x:1\nend\n", "line 4"},
        {"track p\n Q4:1\nend\n", "bad note"},
        {"track p\n [ C4:1\nend\n", "unclosed"},
        {"track p\n @missing\nend\n", "unknown pattern"},
        {"track p\n C4:1\n", "without end"},
        {"loop 4\ntrack p\n C4:5\nend\n", "past the loop"},
        {"track p\n C4:0\nend\n", "positive"},
        {"tempo\n", "one number"},
        {"volume 3\n", "unexpected"},
    };
    for (auto [body, message] : cases) {
        SCOPED_TRACE(body);
        try {
            ParseScore(std::string(kHeader) + body);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// A note struck just before the loop's end rings on at the loop's start, so
// the loop sounds the same however often it repeats.
TEST(RenderLoop, NotesRingingPastTheEndWrapToTheStart) {
    // At tempo 60 a beat is one second, so the loop has 2 * 44100 = 88200 frames and the note is
    // struck at 1.9 s.
    Score s = ParseScore("tempo 60\nloop 2\ninstrument b bell decay=0.5\ntrack b\n -:1.9 A4:0.1\nend\n");
    std::vector<float> out = RenderLoop(s, 7);
    ASSERT_EQ(out.size(), 2u * 88200);
    // The first 0.1 s against the 0.1 s before the strike, when it has nearly died.
    double head = 0, before = 0;
    for (std::size_t i = 0; i < 4410; ++i) head += std::fabs(out[2 * i]);
    // Frame 74970 is 1.7 s, so this window ends at 1.8 s and holds nothing of the new strike. Both
    // sums read the left channel only.
    for (std::size_t i = 74970; i < 74970 + 4410; ++i) before += std::fabs(out[2 * i]);
    // The added 1 keeps a nearly silent head from passing when the other sum is close to zero.
    EXPECT_GT(head, 10 * before + 1);
    EXPECT_EQ(RenderLoop(s, 7), out);  // same seed, same samples
    EXPECT_THROW(RenderLoop(ParseScore("tempo 60\n"), 1), std::runtime_error);
}

}  // namespace
}  // namespace gw::assetgen::audio
