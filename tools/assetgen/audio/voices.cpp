/*
 * Synthesises mono sounds one sample at a time: the index becomes a time in seconds, the source is
 * shaped by its curves or decays at that time, and the last 5 ms are faded so that the end doesn't
 * click. Oscillator and filter state is local to a call. Only the caller's Rng carries over, so
 * changing the order or length of calls that share one changes the noise in those that follow.
 */
#include "audio/voices.h"

namespace gw::assetgen::audio {

Mono Voice(double seconds, const Throat& throat, const Curve& amp, Rng& rng) {
    Mono out(Samples(seconds));
    Phase glottis, rough;
    Biquad b1, b2, b3;
    OnePole air;
    air.SetCutoff(5000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Coefficients are renewed every 16 samples, about 0.36 ms, rather than for each one.
        // Sample 0 is included, so the filters are set before their first use.
        if (i % 16 == 0) {
            b1.BandPass(throat.f1(t), 5);
            b2.BandPass(throat.f2(t), 7);
            b3.BandPass(throat.f3(t), 9);
        }
        // Growl: the pitch and level stumble at a low, uneven rate.
        float stumble =
            throat.growl * (0.6f * SineAt(rough.Step(27 + 9 * rng.Uniform())) + 0.4f * rng.Bipolar());
        // A stumble of 0.5 raises a 100 Hz pitch to 102.5 Hz and the buzz to 1.25 times its level.
        // The breath isn't affected.
        float f = throat.pitch(t) * (1 + 0.05f * stumble);
        float src = SawAt(glottis.Step(f), glottis.increment()) * (1 + 0.5f * stumble) +
                    throat.breath * air.Process(rng.Bipolar());
        float s = b1.Process(src) + 0.7f * b2.Process(src) + 0.25f * b3.Process(src);
        out[i] = s * amp(t);
    }
    FadeOut(out, 0.005);
    return out;
}

Mono Noise(double seconds, Band band, const Curve& freq, float q, const Curve& amp, Rng& rng) {
    Mono out(Samples(seconds));
    Biquad filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        if (i % 8 == 0) {
            float f = freq(t);
            if (band == Band::Low)
                filter.LowPass(f, q);
            else if (band == Band::High)
                filter.HighPass(f, q);
            else
                filter.BandPass(f, q);
        }
        out[i] = filter.Process(rng.Bipolar()) * amp(t);
    }
    FadeOut(out, 0.005);
    return out;
}

Mono Tone(double seconds, const Curve& freq, const Curve& amp) {
    Mono out(Samples(seconds));
    Phase osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = SineAt(osc.Step(freq(t))) * amp(t);
    }
    FadeOut(out, 0.005);
    return out;
}

Mono Knock(float freq, float decay, float q, Rng& rng) {
    Mono out(Samples(decay * 7 + 0.01));
    Biquad body;
    body.BandPass(freq, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float excite = rng.Bipolar() * ExpDecay(t, 0.0015f);
        // The filtered part gives the ring, and the share of raw noise keeps the sharp contact at
        // the start.
        out[i] = body.Process(excite) * 3 + 0.3f * excite;
        out[i] *= Hit(t, 0.0003f, decay);
    }
    FadeOut(out, 0.005);
    return out;
}

Mono Metal(float freq, float decay, double seconds) {
    static constexpr float kRatios[5] = {1, 2.76f, 5.40f, 8.93f, 13.34f};
    static constexpr float kLevels[5] = {1, 0.6f, 0.35f, 0.2f, 0.1f};
    Mono out(Samples(seconds));
    Phase partials[5];
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float s = 0;
        // Partials from 0.45 of the sample rate up are left out to stay clear of aliasing. At 2000
        // Hz the fifth would lie at 26680 Hz and is dropped, while the fourth at 17860 Hz stays.
        // Higher partials also get a shorter decay.
        for (int k = 0; k < 5; ++k)
            if (freq * kRatios[k] < kRate * 0.45f)
                s += kLevels[k] * SineAt(partials[k].Step(freq * kRatios[k])) *
                     ExpDecay(t, decay / (1 + k * 0.7f));
        out[i] = s * Hit(t, 0.001f, 10);
    }
    FadeOut(out, 0.005);
    return out;
}

}  // namespace gw::assetgen::audio
