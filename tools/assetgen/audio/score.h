// The music score: a small text format for the loops and jingles in
// assets/audio/*.score.
//
//   tempo 140                      beats per minute
//   loop 208                       loop length in beats (omit for a one-shot)
//   reverb 0.25 0.7                wet mix and room size
//   instrument NAME TYPE key=value...   see instruments.h for types and keys
//   pattern NAME ... end           tokens to reuse as @NAME
//   track INSTRUMENT ... end       tokens played from beat 0
//
// Tokens: C4:1 (note and length in beats; the length may be left out to keep
// the last one), A3+C4+E4:2 (a chord), x:0.5 (a hit for drums), -:1 (rest),
// [ ... ]*4 (repeat), @NAME (a pattern), v=0.7 (velocity of what follows),
// g=0.5 (gate: the sounding part of each length). A word starting with '#'
// starts a comment.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gw::assetgen::audio {

struct Instrument {
    std::string name, type;
    std::map<std::string, float> params;
    float Param(const std::string& key, float fallback) const {
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
};

struct NoteEvent {
    int instrument = 0;  // index into Score::instruments
    double startBeat = 0;
    double lengthBeats = 0;  // sounding length (gate applied)
    float midi = 60;
    float velocity = 1;
};

struct Score {
    double tempo = 120;
    double loopBeats = 0;  // 0: not a loop
    float reverbMix = 0, reverbRoom = 0.5f;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> events;  // sorted by start, then track order
    double SecondsPerBeat() const { return 60.0 / tempo; }
};

// Throws std::runtime_error with the line number on a malformed score.
Score ParseScore(std::string_view text);

// "C4" -> 60, "F#2" -> 42, "Bb3" -> 58; throws on anything else.
int NoteNumber(std::string_view name);

}  // namespace gw::assetgen::audio
