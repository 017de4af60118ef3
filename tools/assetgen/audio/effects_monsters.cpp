/*
 * Synthesises the monsters' step, attack and death sounds as mono buffers. Each function layers
 * voices, tones, noise or knocks at offsets given in seconds, which Samples turns into sample
 * positions. Each also seeds its own generator with a different constant, so a sound repeats from
 * run to run and extra random draws in one leave the others unchanged. Where a sound has reverb,
 * it is applied last, over all the layers together.
 */
#include <algorithm>

#include "audio/effects.h"
#include "audio/voices.h"

namespace gw::assetgen::audio {
namespace {

// Bones knocking: `count` knocks spread over `seconds`, thinning out towards
// the end, their pitch falling from hi to lo.
Mono Rattle(Rng& rng, int count, double seconds, float hi, float lo) {
    // The extra 0.1 s gives the last knocks room to ring.
    Mono out(Samples(seconds + 0.1), 0.0f);
    for (int k = 0; k < count; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(count);
        // The squared term widens the gaps. With 16 knocks over 0.45 s, knock 1 falls at about 7
        // ms but knocks 14 and 15 at about 354 and 401 ms, before up to 15 ms of jitter.
        float at = static_cast<float>(seconds) * (u * u * 0.8f + 0.2f * u) + rng.Range(0, 0.015f);
        float freq = hi + (lo - hi) * u + rng.Range(-200, 200);
        MixInto(out, Knock(freq, rng.Range(0.008f, 0.02f), 14, rng), Samples(at),
                rng.Range(0.5f, 1.0f) * (1 - 0.5f * u));
    }
    return out;
}

}  // namespace

// Restarted every 150 ms while a monster walks: it has ended by then, so a
// restart never cuts it off mid-sound.
Mono MakeMonsterStep() {
    // The tone and thump last 0.14 s, and the scrape runs from 0.035 s to 0.135 s. Keep every
    // layer's offset plus length under 0.15 s, or the restart will cut it.
    Rng rng(201);
    Mono out = Tone(
        0.14, [](float t) { return Glide(t, 70, 38, 0.07f); },
        [](float t) { return Hit(t, 0.003f, 0.035f); });
    MixInto(out,
            Noise(
                0.14, Band::Low, [](float) { return 300.0f; }, 0.9f,
                [](float t) { return 1.2f * Hit(t, 0.002f, 0.025f); }, rng),
            0);
    // The dragged foot scraping after the fall.
    MixInto(
        out,
        Noise(
            0.1, Band::Pass, [](float t) { return Glide(t, 900, 1400, 0.1f); }, 3,
            [](float t) { return 0.35f * std::sin(std::numbers::pi_v<float> * std::min(t / 0.1f, 1.0f)); },
            rng),
        Samples(0.035));
    return out;
}

Mono MakeZombieAttack() {
    Rng rng(202);
    // The pitch rises for 0.25 s, then falls. The second glide subtracts 0.25 from the time and
    // starts at 112, where the first ends, so the pitch doesn't jump.
    Throat groan{
        [](float t) { return t < 0.25f ? Glide(t, 85, 112, 0.25f) : Glide(t - 0.25f, 112, 78, 0.5f); },
        [](float t) { return Glide(t, 480, 620, 0.4f); }, [](float) { return 950.0f; }};
    groan.growl = 0.7f;
    groan.breath = 0.2f;
    return Voice(
        0.8, groan, [](float t) { return Gate(t, 0.1f, 0.5f, 0.28f); }, rng);
}

Mono MakeZombieDie() {
    Rng rng(203);
    Throat groan{[](float t) { return Glide(t, 120, 50, 1.0f); },
                 [](float t) { return Glide(t, 700, 380, 0.9f); },
                 [](float t) { return Glide(t, 1150, 700, 0.9f); }};
    groan.growl = 0.9f;
    groan.breath = 0.25f;
    Mono out = Voice(
        1.1, groan, [](float t) { return Gate(t, 0.05f, 0.75f, 0.35f); }, rng);
    // A wet gurgle as it sinks.
    MixInto(out,
            Noise(
                0.5, Band::Pass, [](float t) { return 300 + 200 * SineAt(11 * t); }, 6,
                [](float t) { return 0.8f * Gate(t, 0.1f, 0.3f, 0.2f); }, rng),
            Samples(0.55));
    // The body hits the ground as the groan fades. This layer runs to 1.25 s, past the groan's 1.1
    // s, so it decides how long the sound lasts.
    MixInto(out,
            Tone(
                0.3, [](float t) { return Glide(t, 90, 40, 0.1f); },
                [](float t) { return Hit(t, 0.002f, 0.08f); }),
            Samples(0.95), 0.9f);
    return out;
}

Mono MakeWitchAttack() {
    Rng rng(204);
    Mono out;
    // "He-he-he-heh": short nasal syllables, each falling, the run falling too.
    const int syllables = 6;
    for (int k = 0; k < syllables; ++k) {
        float base = 620 - 28.0f * k + rng.Range(-15, 15);
        // Syllables start 0.125 s apart and a short one renders 0.115 s, so they stay separate.
        // Only the last, which nothing follows, can be longer.
        float len = k == syllables - 1 ? 0.2f : 0.085f;
        Throat he{[base, len](float t) { return Glide(t, base, base * 0.82f, len); },
                  [](float) { return 600.0f; }, [](float) { return 1900.0f; }, [](float) { return 2900.0f; }};
        he.breath = 0.35f;
        MixInto(out,
                Voice(
                    len + 0.03, he, [len](float t) { return Gate(t, 0.008f, len - 0.02f, 0.03f); }, rng),
                Samples(0.125 * k));
    }
    // Silence goes on before the reverb, so that the echo of the last syllable has room to die
    // away.
    out.resize(out.size() + Samples(0.3), 0.0f);
    AddReverb(out, 0.2f, 0.5f);
    return out;
}

Mono MakeWitchDie() {
    Rng rng(205);
    // A quick rise to 1350 Hz, then a long fall from the same pitch, with a 3% tremor eight times
    // a second over both.
    Throat shriek{[](float t) {
                      float f = t < 0.2f ? Glide(t, 900, 1350, 0.2f) : Glide(t - 0.2f, 1350, 220, 0.9f);
                      return f * (1 + 0.03f * SineAt(8 * t));
                  },
                  [](float t) { return Glide(t, 900, 700, 1.0f); },
                  [](float t) { return Glide(t, 2400, 1200, 1.0f); }, [](float) { return 3300.0f; }};
    shriek.breath = 0.2f;
    Mono out = Voice(
        1.15, shriek, [](float t) { return Gate(t, 0.03f, 0.7f, 0.4f); }, rng);
    // She vanishes in a puff.
    MixInto(out,
            Noise(
                0.5, Band::Pass, [](float t) { return Glide(t, 3000, 600, 0.4f); }, 1.2f,
                [](float t) { return 0.5f * Hit(t, 0.02f, 0.12f); }, rng),
            Samples(0.9));
    out.resize(out.size() + Samples(0.5), 0.0f);
    AddReverb(out, 0.3f, 0.6f);
    return out;
}

Mono MakeSkeletonAttack() {
    Rng rng(206);
    Mono out = Rattle(rng, 16, 0.45, 2600, 1600);
    // The jaw snaps twice.
    MixInto(out, Knock(650, 0.03f, 8, rng), 0, 1.3f);
    MixInto(out, Knock(600, 0.03f, 8, rng), Samples(0.22), 1.1f);
    return out;
}

Mono MakeSkeletonDie() {
    Rng rng(207);
    // The last of the 34 knocks comes at about 0.95 s, just as the skull lands; its 420 Hz lies
    // well below the rattle's final pitches.
    Mono out = Rattle(rng, 34, 1.0, 2400, 900);
    // The skull lands last, hollow.
    MixInto(out, Knock(420, 0.06f, 6, rng), Samples(0.95), 1.2f);
    // A quieter second knock 0.13 s later, like a small bounce.
    MixInto(out, Knock(430, 0.04f, 6, rng), Samples(1.08), 0.6f);
    return out;
}

}  // namespace gw::assetgen::audio
