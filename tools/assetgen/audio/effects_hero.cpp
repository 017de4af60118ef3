/*
 * Builds each sound from layers: a tone, noise or voice is rendered from functions of time for
 * pitch and level, and MixInto adds further layers at chosen offsets. Every function seeds its own
 * generator with a fixed number, so its result repeats exactly and does not depend on which sounds
 * were made before. Where a reverb is used, silence is appended first to hold the tail.
 */
#include <algorithm>

#include "audio/effects.h"
#include "audio/voices.h"

namespace gw::assetgen::audio {

// Walking plays a step every 150 ms (and skips one still sounding), so the
// step is over well before the next is due.
Mono MakeStep() {
    Rng rng(101);
    // By the end of its 0.13 s the thump has decayed to about 1.4% of its peak, so little is left
    // to be cut off.
    Mono out = Tone(
        0.13, [](float t) { return Glide(t, 95, 50, 0.06f); }, [](float t) { return Hit(t, 0.002f, 0.03f); });
    MixInto(out,
            Noise(
                0.13, Band::Low, [](float) { return 420.0f; }, 0.8f,
                [](float t) { return Hit(t, 0.001f, 0.022f); }, rng),
            0, 1.3f);
    // A little grit of soil on top.
    MixInto(out,
            Noise(
                0.05, Band::Pass, [](float) { return 2500.0f; }, 1.5f,
                [](float t) { return 0.15f * Hit(t, 0.001f, 0.01f); }, rng),
            0);
    return out;
}

Mono MakeJump() {
    Rng rng(102);
    Mono out(Samples(0.3));
    Phase osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The phase accumulates step by step, so the pitch can slide from 190 to 620 Hz without
        // jumps in the wave.
        float p = osc.Step(Glide(t, 190, 620, 0.2f));
        // Doubling the phase adds the octave above. It may run past 1 because a sine repeats,
        // while TriangleAt needs a phase from 0 to 1.
        out[i] = (0.7f * TriangleAt(p) + 0.3f * SineAt(2 * p)) * Hit(t, 0.01f, 0.09f);
    }
    MixInto(out,
            Noise(
                0.2, Band::Pass, [](float t) { return Glide(t, 700, 2200, 0.15f); }, 2,
                [](float t) { return 0.5f * Hit(t, 0.02f, 0.05f); }, rng),
            0);
    return out;
}

// Voice and blow start together, but the blow peaks after about 1 ms and the voice after 15, so
// the hit is heard first.
Mono MakeDamage() {
    Rng rng(103);
    Throat oof{[](float t) { return Glide(t, 230, 140, 0.25f); },
               [](float t) { return Glide(t, 700, 450, 0.2f); }, [](float) { return 1000.0f; }};
    oof.breath = 0.15f;
    Mono out = Voice(
        0.4, oof, [](float t) { return Hit(t, 0.015f, 0.11f); }, rng);
    MixInto(out,
            Tone(
                0.2, [](float t) { return Glide(t, 120, 60, 0.08f); },
                [](float t) { return 0.9f * Hit(t, 0.001f, 0.04f); }),
            0);
    MixInto(out,
            Noise(
                0.08, Band::Low, [](float) { return 1800.0f; }, 0.7f,
                [](float t) { return 0.7f * Hit(t, 0.0005f, 0.012f); }, rng),
            0);
    return out;
}

Mono MakeHeroDie() {
    Rng rng(104);
    // The sine adds a tremble of 2% either way, 5.5 times a second: about 7 Hz at the starting
    // pitch of 360.
    Throat cry{[](float t) { return Glide(t, 360, 120, 1.0f) * (1 + 0.02f * SineAt(5.5f * t)); },
               [](float t) { return Glide(t, 850, 420, 1.0f); },
               [](float t) { return Glide(t, 1250, 800, 1.0f); }};
    cry.breath = 0.12f;
    cry.growl = 0.15f;
    // The hold of 0.7 s plus the release of 0.45 s reaches silence exactly at the end of the 1.15
    // s.
    Mono out = Voice(
        1.15, cry, [](float t) { return Gate(t, 0.04f, 0.7f, 0.45f); }, rng);
    // The body meets the ground.
    Mono thud = Tone(
        0.3, [](float t) { return Glide(t, 110, 45, 0.1f); }, [](float t) { return Hit(t, 0.002f, 0.07f); });
    MixInto(thud,
            Noise(
                0.2, Band::Low, [](float) { return 600.0f; }, 0.7f,
                [](float t) { return 0.8f * Hit(t, 0.001f, 0.04f); }, rng),
            0);
    // The thud lands while the cry is still fading at about 22%, and stretches the sound to 1.35 s
    // before the silence is added.
    MixInto(out, thud, Samples(1.05), 1.2f);
    out.resize(out.size() + Samples(0.6), 0.0f);
    AddReverb(out, 0.25f, 0.6f);
    return out;
}

// The two glides meet at 2400 Hz and last 0.14 and 0.24 s, filling the 0.38 s. The half-sine level
// starts and ends at zero and peaks at 0.19 s.
Mono MakeThrow() {
    Rng rng(105);
    // Rises as the arm swings through, falls as the stake flies off.
    return Noise(
        0.38, Band::Pass,
        [](float t) { return t < 0.14f ? Glide(t, 350, 2400, 0.14f) : Glide(t - 0.14f, 2400, 700, 0.24f); },
        2.2f, [](float t) { return std::sin(std::numbers::pi_v<float> * std::min(t / 0.38f, 1.0f)) * 1.5f; },
        rng);
}

Mono MakeCord() {
    Rng rng(106);
    Mono out = Noise(
        0.2, Band::Pass, [](float t) { return Glide(t, 500, 3200, 0.17f); }, 2.5f,
        [](float t) {
            // The swish swells until 0.15 s, holds, then collapses from 0.17 s, the moment the
            // crack is mixed in; change these times together.
            return 0.7f * std::min(1.0f, t / 0.15f) * (t < 0.17f ? 1.0f : ExpDecay(t - 0.17f, 0.01f));
        },
        rng);
    // The crack: the tip outrunning sound, a sharp bright snap.
    Mono crack = Noise(
        0.12, Band::High, [](float) { return 1800.0f; }, 0.7f,
        [](float t) { return 2.5f * Hit(t, 0.0003f, 0.009f); }, rng);
    // The short ping joins the crack before the crack is placed, so both share one start.
    MixInto(crack,
            Tone(
                0.02, [](float) { return 2600.0f; }, [](float t) { return 0.8f * ExpDecay(t, 0.003f); }),
            0);
    MixInto(out, crack, Samples(0.17));
    out.resize(out.size() + Samples(0.2), 0.0f);
    AddReverb(out, 0.2f, 0.4f);
    return out;
}

// The noise burst gives the impact its edge over the falling thump; the wet layer comes 10 ms
// later so that it follows the blow.
Mono MakeStakeHit() {
    Rng rng(107);
    Mono out = Tone(
        0.3, [](float t) { return Glide(t, 150, 42, 0.09f); }, [](float t) { return Hit(t, 0.001f, 0.07f); });
    MixInto(out,
            Noise(
                0.1, Band::Low, [](float) { return 2200.0f; }, 0.7f,
                [](float t) { return 0.8f * Hit(t, 0.0005f, 0.012f); }, rng),
            0);
    // The wet give of the flesh.
    MixInto(out,
            Noise(
                0.15, Band::Pass, [](float t) { return Glide(t, 700, 300, 0.1f); }, 4,
                [](float t) { return 0.6f * Hit(t, 0.005f, 0.04f); }, rng),
            Samples(0.01));
    return out;
}

}  // namespace gw::assetgen::audio
