/*
 * Turns score text into a Score in one pass over a flat token list. Each token keeps its source
 * line, so errors at any later stage can name it. Settings fill the Score directly, pattern bodies
 * are stored already expanded, and each track is played at once into the shared event list by a
 * player of its own. Order in the text therefore matters: instruments and patterns must stand
 * before their first use, and `loop` before the tracks whose length is to be checked against it.
 * Events are sorted once all tracks are in.
 */
#include "audio/score.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace gw::assetgen::audio {
namespace {

struct Token {
    std::string text;
    int line = 0;
};

// Being noreturn lets callers such as Matching end in Fail without a return value.
[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("score line " + std::to_string(line) + ": " + what);
}

// The whole string has to be consumed: stod stops at the first character it can't use, so "1.5x"
// gives used = 3 against a size of 4 and fails. The empty string needs its own test, because there
// used and size are both 0.
double ParseNumber(const std::string& s, int line) {
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != s.size() || s.empty()) Fail(line, "not a number: " + s);
    return v;
}

// Reads the tokens of one track or pattern, with the patterns known so far
// expanded; `[` ... `]*N` are kept for the player.
class TrackPlayer {
public:
    TrackPlayer(Score& score, int instrument) : score_(score), instrument_(instrument) {}

    // Plays the half-open range [begin, end), calling itself for each pass of a bracket. Beat,
    // length, gate and velocity are not reset between passes. From the initial length of 1, "[ C4
    // D4:0.5 ]*2" starts its notes at beats 0, 1, 1.5 and 2: the second C4 inherits 0.5 from the
    // D4 before it, and the track ends at 2.5.
    void Play(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const Token& t = tokens[i];
            if (t.text == "[") {
                std::size_t close = Matching(tokens, i, end);
                const std::string& tail = tokens[close].text;  // "]*N" or "]"
                int times = tail.size() > 2 && tail[1] == '*'
                                ? static_cast<int>(ParseNumber(tail.substr(2), t.line))
                                : 1;
                if (times < 1 || times > 1000) Fail(t.line, "bad repeat count " + tail);
                for (int k = 0; k < times; ++k) Play(tokens, i + 1, close);
                // The loop's own ++i then steps over the closing token, so Step doesn't meet the
                // `]` of a matched pair.
                i = close;
            } else {
                Step(t);
            }
        }
    }

    double beat() const { return beat_; }

private:
    // The depth reaches 1 on the opening token itself and returns to 0 at its partner. Closers are
    // matched by prefix because the repeat count is part of the same token, as in "]*4".
    static std::size_t Matching(const std::vector<Token>& tokens, std::size_t open, std::size_t end) {
        int depth = 0;
        for (std::size_t j = open; j < end; ++j) {
            if (tokens[j].text == "[")
                ++depth;
            else if (tokens[j].text.rfind("]", 0) == 0 && --depth == 0)
                return j;
        }
        Fail(tokens[open].line, "unclosed [");
    }

    void Step(const Token& t) {
        if (t.text.rfind("v=", 0) == 0) {
            velocity_ = static_cast<float>(ParseNumber(t.text.substr(2), t.line));
            return;
        }
        if (t.text.rfind("g=", 0) == 0) {
            // A gate above 1 makes notes overlap: with g=1.5 and length 1 a note sounds for 1.5
            // beats while the next starts after 1.
            gate_ = ParseNumber(t.text.substr(2), t.line);
            if (gate_ <= 0 || gate_ > 4) Fail(t.line, "gate out of range");
            return;
        }
        if (t.text.rfind("]", 0) == 0) Fail(t.line, "unmatched ]");
        auto colon = t.text.find(':');
        // Without a colon the position is npos, so substr takes the whole token and length_ keeps
        // its last value.
        std::string pitch = t.text.substr(0, colon);
        if (colon != std::string::npos) length_ = ParseNumber(t.text.substr(colon + 1), t.line);
        if (length_ <= 0) Fail(t.line, "length must be positive: " + t.text);
        if (pitch != "-") {
            std::stringstream notes(pitch);
            std::string one;
            // beat_ moves only after this loop, so all notes of a chord share one start. A rest
            // skips the loop but still advances the beat.
            while (std::getline(notes, one, '+')) {
                NoteEvent e;
                e.instrument = instrument_;
                e.startBeat = beat_;
                // The gate shortens the sound, not the step: a length of 2 at gate 0.9 sounds for
                // 1.8 beats, and the next token still starts 2 beats later.
                e.lengthBeats = length_ * gate_;
                e.velocity = velocity_;
                try {
                    e.midi = one == "x" ? 60.0f : static_cast<float>(NoteNumber(one));
                } catch (const std::exception&) {
                    Fail(t.line, "bad note " + one);
                }
                score_.events.push_back(e);
            }
        }
        beat_ += length_;
    }

    Score& score_;
    int instrument_;
    double beat_ = 0, length_ = 1, gate_ = 0.9;
    float velocity_ = 1;
};

std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> tokens;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, which keeps the numbers in step with the text.
        ++line;
        // A comment starts with a word beginning '#'; C#4 is a note.
        for (std::size_t at = raw.find('#'); at != std::string::npos; at = raw.find('#', at + 1))
            if (at == 0 || raw[at - 1] == ' ' || raw[at - 1] == '\t') {
                raw.resize(at);
                break;
            }
        std::istringstream words(raw);
        std::string w;
        while (words >> w) tokens.push_back({w, line});
    }
    return tokens;
}

// Collects the tokens of a block up to its `end`, expanding @patterns.
std::vector<Token> Block(const std::vector<Token>& tokens, std::size_t& i,
                         const std::map<std::string, std::vector<Token>>& patterns) {
    std::vector<Token> body;
    const int startLine = tokens[i].line;
    // On entry i is at the block's name, which ++i skips. On return it rests on `end`, and the
    // loop in ParseScore moves past that.
    for (++i; i < tokens.size() && tokens[i].text != "end"; ++i) {
        if (tokens[i].text[0] == '@') {
            auto it = patterns.find(tokens[i].text.substr(1));
            if (it == patterns.end()) Fail(tokens[i].line, "unknown pattern " + tokens[i].text);
            // Stored bodies hold no @ tokens, since they went through here themselves, so one flat
            // copy is enough. The copies keep the line numbers of the pattern, and errors in them
            // point there.
            body.insert(body.end(), it->second.begin(), it->second.end());
        } else {
            body.push_back(tokens[i]);
        }
    }
    if (i == tokens.size()) Fail(startLine, "block without end");
    return body;
}

}  // namespace

// Octaves change at C, not at A, which is why A and B have the highest steps. "Bb3" starts at 11,
// the flat makes it 10, and (3 + 1) * 12 + 10 gives 58. A minus is allowed for the lowest octave:
// "C-1" is 0.
int NoteNumber(std::string_view name) {
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("note");
    int semitone = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    std::string octave(name.substr(at));
    if (octave.empty() || octave.size() > 2 ||
        !std::all_of(octave.begin(), octave.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; }))
        throw std::invalid_argument("note");
    return (std::stoi(octave) + 1) * 12 + semitone;
}

Score ParseScore(std::string_view text) {
    Score score;
    std::map<std::string, std::vector<Token>> patterns;
    const std::vector<Token> tokens = Tokenise(text);
    // Settings take their arguments from the same line.
    auto args = [&](std::size_t& i) {
        // Leaves i on the last token of the line, so that the main loop continues with the next
        // line.
        std::vector<std::string> out;
        int line = tokens[i].line;
        while (i + 1 < tokens.size() && tokens[i + 1].line == line) out.push_back(tokens[++i].text);
        return out;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Stays bound to the keyword while i moves on, so the errors below report the line where
        // the statement began.
        const Token& t = tokens[i];
        if (t.text == "tempo" || t.text == "loop") {
            auto a = args(i);
            if (a.size() != 1) Fail(t.line, t.text + " takes one number");
            double v = ParseNumber(a[0], t.line);
            if (v <= 0) Fail(t.line, t.text + " must be positive");
            (t.text == "tempo" ? score.tempo : score.loopBeats) = v;
        } else if (t.text == "reverb") {
            auto a = args(i);
            if (a.size() != 2) Fail(t.line, "reverb takes mix and room");
            score.reverbMix = static_cast<float>(ParseNumber(a[0], t.line));
            score.reverbRoom = static_cast<float>(ParseNumber(a[1], t.line));
        } else if (t.text == "instrument") {
            auto a = args(i);
            if (a.size() < 2) Fail(t.line, "instrument needs a name and a type");
            Instrument ins{a[0], a[1], {}};
            for (std::size_t k = 2; k < a.size(); ++k) {
                auto eq = a[k].find('=');
                if (eq == std::string::npos) Fail(t.line, "expected key=value: " + a[k]);
                ins.params[a[k].substr(0, eq)] = static_cast<float>(ParseNumber(a[k].substr(eq + 1), t.line));
            }
            score.instruments.push_back(std::move(ins));
        } else if (t.text == "pattern" || t.text == "track") {
            // The name is the next word; the body may start on the same line.
            if (i + 1 >= tokens.size() || tokens[i + 1].line != t.line)
                Fail(t.line, t.text + " needs a name");
            const std::string name = tokens[++i].text;
            if (t.text == "pattern") {
                // The entry is assigned only after the body has been read, so a new pattern can't
                // refer to itself. A repeated name replaces the earlier body for later uses only.
                patterns[name] = Block(tokens, i, patterns);
                continue;
            }
            auto it = std::find_if(score.instruments.begin(), score.instruments.end(),
                                   [&](const Instrument& ins) { return ins.name == name; });
            if (it == score.instruments.end()) Fail(t.line, "unknown instrument " + name);
            std::vector<Token> body = Block(tokens, i, patterns);
            TrackPlayer player(score, static_cast<int>(it - score.instruments.begin()));
            player.Play(body, 0, body.size());
            // The tolerance absorbs rounding in the summed lengths: three steps of 0.1 add up to
            // slightly more than 0.3. Only the beat position is checked, so a gate above 1 may
            // still let a note ring past the loop.
            if (score.loopBeats > 0 && player.beat() > score.loopBeats + 1e-9)
                Fail(t.line,
                     "track " + name + " runs past the loop (" + std::to_string(player.beat()) + " beats)");
        } else {
            Fail(t.line, "unexpected " + t.text);
        }
    }
    // Each track starts again at beat 0, so the appended events are not in time order yet. The
    // sort must be stable to keep simultaneous notes in track order.
    std::stable_sort(score.events.begin(), score.events.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.startBeat < b.startBeat; });
    return score;
}

}  // namespace gw::assetgen::audio
