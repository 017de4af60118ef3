#include <algorithm>

#include "audio/effects.h"
#include "audio/voices.h"

namespace gw::assetgen::audio {
namespace {

// A soft glassy chime: sine, a quiet octave and a touch of FM sparkle.
Mono Chime(float freq, float decay) {
    Mono out(Samples(decay * 7));
    Phase c, m, o;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float mod = 0.8f * ExpDecay(t, 0.05f) * SineAt(m.Step(freq * 4));
        out[i] =
            (SineAt(c.Step(freq) + mod / kTwoPi) + 0.25f * SineAt(o.Step(freq * 2))) * Hit(t, 0.003f, decay);
    }
    return out;
}

// Notes (MIDI) played upwards, `step` seconds apart.
Mono Arpeggio(std::initializer_list<float> notes, float step, float decay) {
    Mono out;
    int k = 0;
    for (float note : notes) MixInto(out, Chime(MidiToHz(note), decay), Samples(step * k++), 0.8f);
    return out;
}

}  // namespace

Mono MakeCoins() {
    Mono out = Metal(1976, 0.18f, 1.3);
    MixInto(out, Metal(2637, 0.3f, 2.1), Samples(0.075), 1.1f);
    out.resize(out.size() + Samples(0.2), 0.0f);
    AddReverb(out, 0.15f, 0.3f);
    return out;
}

Mono MakeAmmo() {
    Rng rng(301);
    // A bundle of wooden stakes dropped into the hand.
    Mono out;
    const float times[4] = {0, 0.045f, 0.085f, 0.15f};
    const float pitches[4] = {720, 860, 640, 800};
    for (int k = 0; k < 4; ++k)
        MixInto(out, Knock(pitches[k], 0.03f, 9, rng), Samples(times[k]), k == 0 ? 1.2f : 0.8f);
    MixInto(out,
            Tone(
                0.2, [](float t) { return Glide(t, 160, 90, 0.05f); },
                [](float t) { return 0.6f * Hit(t, 0.002f, 0.04f); }),
            0);
    // Tied up with a tug of cord.
    MixInto(out,
            Noise(
                0.1, Band::Pass, [](float t) { return Glide(t, 1500, 3000, 0.08f); }, 3,
                [](float t) { return 0.5f * Gate(t, 0.02f, 0.05f, 0.03f); }, rng),
            Samples(0.25));
    return out;
}

Mono MakeHealth() {
    return Arpeggio({84, 88, 91}, 0.075f, 0.2f);
}

Mono MakeHugeHealth() {
    Mono out = Arpeggio({72, 76, 79, 84, 88, 91}, 0.07f, 0.28f);
    // A shimmer that hangs on after the run.
    Mono shimmer = Tone(
        0.8, [](float t) { return 2093 * (1 + 0.004f * SineAt(6 * t)); },
        [](float t) { return 0.25f * Gate(t, 0.1f, 0.3f, 0.4f) * (0.6f + 0.4f * SineAt(12 * t)); });
    MixInto(out, shimmer, Samples(0.3));
    out.resize(out.size() + Samples(0.3), 0.0f);
    AddReverb(out, 0.25f, 0.5f);
    return out;
}

Mono MakeLife() {
    Mono out = Arpeggio({67, 71, 74, 79, 83}, 0.09f, 0.3f);
    // The major chord rings out together at the top.
    for (float note : {79.0f, 83.0f, 86.0f, 91.0f})
        MixInto(out, Chime(MidiToHz(note), 0.5f), Samples(0.45), 0.45f);
    out.resize(out.size() + Samples(0.4), 0.0f);
    AddReverb(out, 0.3f, 0.6f);
    return out;
}

Mono MakeSuperCord() {
    Rng rng(302);
    Mono out(Samples(0.95));
    Phase osc, lfo;
    // A rising buzz that charges up, trembling like a live wire.
    Biquad tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = Glide(t, 110, 440, 0.6f);
        if (i % 16 == 0) tone.LowPass(Glide(t, 500, 5000, 0.6f), 3);
        float tremble = 0.7f + 0.3f * SineAt(lfo.Step(22));
        float p = osc.Step(f);
        out[i] = 0.5f * tone.Process(SawAt(p, osc.increment())) * tremble * Gate(t, 0.05f, 0.6f, 0.3f);
    }
    MixInto(out, Arpeggio({76, 79, 83, 88}, 0.06f, 0.15f), Samples(0.45), 0.6f);
    // Sparks.
    for (int k = 0; k < 14; ++k)
        MixInto(out, Knock(rng.Range(3000, 6000), 0.004f, 3, rng), Samples(rng.Range(0, 0.85f)), 0.5f);
    return out;
}

}  // namespace gw::assetgen::audio
