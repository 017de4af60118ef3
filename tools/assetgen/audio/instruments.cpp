/*
 * Renders single notes of the score's instruments. RenderNote is the way in: it packs the note's
 * data into a Note, picks a generator by the instrument's type name, then applies gain and a
 * closing fade to what comes back. Generators decide their own buffer length: sustained types add
 * a release to the note's length, while the drums use only their decay and ignore how long the
 * note is held. Random draws come from the note's own generator, so equal arguments give an equal
 * result.
 */
#include "audio/instruments.h"

#include <algorithm>
#include <stdexcept>

namespace gw::assetgen::audio {
namespace {

// Lives for one RenderNote call and only refers to the instrument. Generators take it by non-const
// reference because drawing from rng changes it.
struct Note {
    const Instrument& ins;
    float freq;
    float seconds;
    float velocity;
    Rng rng;
    float P(const char* key, float fallback) const { return ins.Param(key, fallback); }
};

Mono Pad(Note& n) {
    const float attack = n.P("attack", 0.6f), release = n.P("release", 1.2f);
    // Cents to octaves: the default 12 becomes 0.01, so at 440 Hz the three saws run at about 437,
    // 440 and 443 Hz and beat slowly against each other.
    const float detune = n.P("detune", 12) / 1200.0f;
    Mono out(Samples(n.seconds + release));
    Phase osc[3];
    float freqs[3];
    for (int k = 0; k < 3; ++k) {
        // Random starting phases keep the saws from lining up at the start of every note.
        osc[k].Reset(n.rng.Uniform());
        freqs[k] = n.freq * std::pow(2.0f, static_cast<float>(k - 1) * detune);
    }
    Biquad filter;
    filter.LowPass(n.P("cutoff", 1400), 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float s = 0;
        for (int k = 0; k < 3; ++k) {
            float p = osc[k].Step(freqs[k]);
            s += SawAt(p, osc[k].increment());
        }
        out[i] = filter.Process(s / 3) * Gate(t, attack, n.seconds, release);
    }
    return out;
}

Mono Choir(Note& n) {
    const float attack = n.P("attack", 0.4f), release = n.P("release", 1.0f), vibrato = n.P("vibrato", 5);
    Mono out(Samples(n.seconds + release));
    Phase osc, lfo;
    lfo.Reset(n.rng.Uniform());
    Biquad f1, f2, f3;
    // Three fixed resonances shape the vowel. They filter the same source in parallel and don't
    // follow the note's pitch.
    f1.BandPass(400, 6);
    f2.BandPass(800, 8);
    f3.BandPass(2600, 10);
    OnePole breath;
    breath.SetCutoff(3000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The vibrato key sets only the rate; the depth stays at 0.6%, about 2.6 Hz either way at
        // 440 Hz.
        float f = n.freq * (1 + 0.006f * SineAt(lfo.Step(vibrato)));
        float src = SawAt(osc.Step(f), osc.increment()) + 0.08f * breath.Process(n.rng.Bipolar());
        float s = f1.Process(src) + 0.6f * f2.Process(src) + 0.15f * f3.Process(src);
        out[i] = 1.6f * s * Gate(t, attack, n.seconds, release);
    }
    return out;
}

Mono Organ(Note& n) {
    const float attack = n.P("attack", 0.02f), release = n.P("release", 0.25f);
    const float vibrato = n.P("vibrato", 6), bright = n.P("bright", 0.5f);
    static constexpr float kHarmonics[5] = {1, 2, 3, 4, 8};
    // With bright at 0 the two highest partials vanish and the third keeps a weight of 0.1.
    const float weights[5] = {1, 0.6f, 0.35f * bright + 0.1f, 0.3f * bright, 0.15f * bright};
    Mono out(Samples(n.seconds + release));
    Phase osc[5], lfo;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float wobble = 1 + 0.003f * SineAt(lfo.Step(vibrato));
        float s = 0;
        // Partials at or above 0.45 of the sample rate are skipped, as they would come close to
        // folding back as false tones. The test uses the steady pitch, not the wobbling one, so a
        // partial can't switch on and off within a note.
        for (int k = 0; k < 5; ++k)
            if (n.freq * kHarmonics[k] < kRate * 0.45f)
                s += weights[k] * SineAt(osc[k].Step(n.freq * kHarmonics[k] * wobble));
        out[i] = 0.4f * s * Gate(t, attack, n.seconds, release);
    }
    return out;
}

Mono Bell(Note& n) {
    // The note's length only extends the buffer; it doesn't damp the bell, which rings by decay
    // alone.
    const float decay = n.P("decay", 1.5f), ratio = n.P("ratio", 3.5f), index = n.P("index", 2.0f);
    Mono out(Samples(n.seconds + decay * 7));
    Phase carrier, modulator;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The modulation dies away faster than the loudness, so a bright strike mellows into a
        // nearly pure sine.
        float mod = index * ExpDecay(t, decay * 0.3f) * SineAt(modulator.Step(n.freq * ratio));
        float c = carrier.Step(n.freq);
        out[i] = SineAt(c + mod / kTwoPi) * Hit(t, 0.002f, decay);
    }
    return out;
}

// Karplus-Strong, excited by our own noise.
Mono Pluck(Note& n) {
    const float decay = n.P("decay", 1.2f);
    Mono out(Samples(n.seconds + decay * 2));
    // One period of the string in whole samples, rounded to the nearest and at least 2.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / n.freq + 0.5f));
    std::vector<float> line(period);
    OnePole tone;
    tone.SetCutoff(n.P("cutoff", 4000));
    // The filter sets how bright the pluck is: a lower cutoff gives a duller starting noise.
    for (auto& s : line) s = tone.Process(n.rng.Bipolar());
    // Loss per period so the string falls by 60 dB in `decay` seconds.
    const float loss = std::pow(0.001f, static_cast<float>(period) / (decay * kRate));
    float prev = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float& s = line[i % period];
        // Averaging neighbouring samples wears down high partials faster than low ones, as on a
        // real string.
        float next = loss * 0.5f * (s + prev);
        // Keep the old value before s, a reference into the line, is overwritten; the next average
        // needs it.
        prev = s;
        out[i] = s * Gate(t, 0, n.seconds, 0.08f);
        s = next;
    }
    return out;
}

Mono Bass(Note& n) {
    const float cutoff = n.P("cutoff", 300), env = n.P("env", 1500), decay = n.P("decay", 0.15f);
    const float release = n.P("release", 0.08f);
    Mono out(Samples(n.seconds + release));
    Phase saw, sub;
    Biquad filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The cutoff falls from 1800 to 300 Hz with the defaults. Updating it every 16 samples is
        // fine enough for the sweep, and sample 0 sets the filter before its first use.
        if (i % 16 == 0) filter.LowPass(cutoff + env * ExpDecay(t, decay), 1.2f);
        float s = 0.7f * SawAt(saw.Step(n.freq), saw.increment()) + 0.6f * SineAt(sub.Step(n.freq * 0.5f));
        out[i] =
            filter.Process(s) * Gate(t, 0.004f, n.seconds, release) * (0.75f + 0.25f * ExpDecay(t, 0.2f));
    }
    return out;
}

Mono Lead(Note& n) {
    const float attack = n.P("attack", 0.02f), release = n.P("release", 0.15f);
    const float rate = n.P("vibrato", 5.5f), depth = n.P("depth", 0.25f);
    Mono out(Samples(n.seconds + release));
    Phase osc, lfo;
    Biquad filter;
    filter.LowPass(n.P("cutoff", 2500), 0.9f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Vibrato stays off for 0.15 s, then grows to full depth at 0.4 s. Depth is in semitones:
        // 0.25 moves 440 Hz up to about 446 Hz.
        float vib = depth * std::min(1.0f, std::max(0.0f, (t - 0.15f) * 4)) * SineAt(lfo.Step(rate));
        float f = n.freq * std::pow(2.0f, vib / 12);
        float p = osc.Step(f);
        float s = 0.6f * PulseAt(p, osc.increment(), 0.35f) + 0.4f * SawAt(p, osc.increment());
        out[i] = filter.Process(s) * Gate(t, attack, n.seconds, release);
    }
    return out;
}

Mono Kick(Note& n) {
    const float decay = n.P("decay", 0.25f);
    Mono out(Samples(decay * 7));
    Phase osc;
    OnePole click;
    click.SetCutoff(4000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The pitch drop is fixed, so the score's note doesn't change a kick's sound.
        float s = SineAt(osc.Step(Glide(t, 160, 48, 0.06f))) * Hit(t, 0.001f, decay);
        out[i] = s + 0.3f * click.Process(n.rng.Bipolar()) * ExpDecay(t, 0.004f);
    }
    return out;
}

Mono Snare(Note& n) {
    const float decay = n.P("decay", 0.12f);
    Mono out(Samples(decay * 7));
    Phase tone;
    Biquad noise;
    noise.BandPass(3000, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float body = 0.5f * SineAt(tone.Step(Glide(t, 240, 180, 0.03f))) * ExpDecay(t, 0.05f);
        out[i] = body + 1.4f * noise.Process(n.rng.Bipolar()) * Hit(t, 0.001f, decay);
    }
    return out;
}

Mono Hat(Note& n) {
    const float decay = n.P("decay", 0.04f);
    Mono out(Samples(decay * 7));
    Biquad high;
    high.HighPass(7000, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = high.Process(n.rng.Bipolar()) * Hit(t, 0.0005f, decay);
    }
    return out;
}

Mono Tick(Note& n) {
    const float decay = n.P("decay", 0.015f);
    Mono out(Samples(decay * 7));
    Biquad wood;
    wood.BandPass(n.freq * 8, 12);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The 2 ms burst is shaped before the filter, so what is heard is mostly the narrow band
        // ringing at eight times the note's pitch.
        out[i] = 4 * wood.Process(n.rng.Bipolar() * ExpDecay(t, 0.002f)) * Hit(t, 0.0005f, decay);
    }
    return out;
}

Mono Wind(Note& n) {
    const float attack = n.P("attack", 1.5f), release = n.P("release", 2.0f);
    Mono out(Samples(n.seconds + release));
    Biquad band;
    Phase drift1, drift2;
    drift1.Reset(n.rng.Uniform());
    drift2.Reset(n.rng.Uniform());
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0) {
            // These phases advance once per 32 samples, hence the rates times 32. The weights sum
            // to 1, so the centre stays within an octave of the note: 500 Hz wanders between 250
            // and 1000 Hz.
            float wander = 0.6f * SineAt(drift1.Step(0.13f * 32)) + 0.4f * SineAt(drift2.Step(0.31f * 32));
            band.BandPass(n.freq * std::pow(2.0f, wander), 9);
        }
        out[i] = 3 * band.Process(n.rng.Bipolar()) * Gate(t, attack, n.seconds, release);
    }
    return out;
}

}  // namespace

// Pan is not applied here; the result is mono and placing it is left to the caller.
Mono RenderNote(const Instrument& instrument, float midi, double seconds, float velocity,
                std::uint64_t seed) {
    Note n{instrument, MidiToHz(midi), static_cast<float>(seconds), velocity, Rng(seed)};
    const std::string& type = instrument.type;
    Mono out = type == "pad"     ? Pad(n)
               : type == "choir" ? Choir(n)
               : type == "organ" ? Organ(n)
               : type == "bell"  ? Bell(n)
               : type == "pluck" ? Pluck(n)
               : type == "bass"  ? Bass(n)
               : type == "lead"  ? Lead(n)
               : type == "kick"  ? Kick(n)
               : type == "snare" ? Snare(n)
               : type == "hat"   ? Hat(n)
               : type == "tick"  ? Tick(n)
               : type == "wind"  ? Wind(n)
                                 : throw std::runtime_error("unknown instrument type " + type);
    const float gain = velocity * instrument.Param("vol", 0.5f);
    for (float& s : out) s *= gain;
    // Tails are cut where they have fallen far below hearing; the short fade
    // keeps even that cut from clicking.
    FadeOut(out, 0.005);
    return out;
}

}  // namespace gw::assetgen::audio
