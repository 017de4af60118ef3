// The synthesiser's building blocks: a seeded random source, oscillators,
// filters, envelopes and a small room reverb. Everything is deterministic:
// the same calls give the same samples on every run.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace gw::assetgen::audio {

inline constexpr int kRate = 44100;
inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

using Mono = std::vector<float>;

inline std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(seconds * kRate + 0.5);
}
inline float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}
inline float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// xorshift64*: small, fast, and the same sequence everywhere for a seed.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint32_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Bipolar() { return Uniform() * 2 - 1; }                                       // [-1, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t state_;
};

// A phase accumulator in cycles; the wave shapes read it.
class Phase {
public:
    // Advances by one sample at freq and returns the phase before the step.
    float Step(float freq) {
        float p = phase_;
        increment_ = freq / kRate;
        phase_ += increment_;
        phase_ -= std::floor(phase_);
        return p;
    }
    float increment() const { return increment_; }
    void Reset(float phase = 0) { phase_ = phase; }

private:
    float phase_ = 0, increment_ = 0;
};

inline float SineAt(float phase) {
    return std::sin(kTwoPi * phase);
}
inline float TriangleAt(float phase) {
    return 1 - 4 * std::fabs(phase - 0.5f);
}

// Band-limited saw and pulse (polyBLEP), so that high notes do not alias.
float PolyBlep(float phase, float increment);
inline float SawAt(float phase, float inc) {
    return 2 * phase - 1 - PolyBlep(phase, inc);
}
float PulseAt(float phase, float inc, float width);

// RBJ biquad; coefficients may be changed every sample for sweeps.
class Biquad {
public:
    void LowPass(float freq, float q);
    void HighPass(float freq, float q);
    void BandPass(float freq, float q);  // 0 dB at the centre
    float Process(float x);

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A gentle one-pole low-pass for smoothing and tone.
class OnePole {
public:
    void SetCutoff(float freq) { a_ = 1 - std::exp(-kTwoPi * freq / kRate); }
    float Process(float x) { return z_ += a_ * (x - z_); }

private:
    float a_ = 1, z_ = 0;
};

// Envelopes of time t in seconds.
inline float ExpDecay(float t, float tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}
// Linear attack to 1, then exponential decay.
inline float Hit(float t, float attack, float tau) {
    if (t < 0) return 0;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// Attack, hold at 1 until `length`, then a linear release; zero after.
float Gate(float t, float attack, float length, float release);
// Exponential glide from f0 to f1 over `seconds`, holding f1 after.
inline float Glide(float t, float f0, float f1, float seconds) {
    float k = t <= 0 ? 0 : (t >= seconds ? 1 : t / seconds);
    return f0 * std::pow(f1 / f0, k);
}

// Schroeder/Freeverb-style room: parallel combs into series all-passes.
// `spread` offsets the delay lengths, so two instances make a stereo pair.
class Reverb {
public:
    Reverb(float room, float damping, int spread);
    float Process(float x);

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float store = 0;
    };
    std::vector<Line> combs_, allpasses_;
    float feedback_, damping_;
};

// Fades the last `seconds` to zero, so a cut tail cannot click.
void FadeOut(Mono& buffer, double seconds);
// Adds src into dst from sample `at` on, scaled; grows dst when needed.
void MixInto(Mono& dst, const Mono& src, std::size_t at, float gain = 1);
// A look-ahead peak limiter: no sample ends above `ceiling`; the gain ramps
// down over 1.5 ms before a peak and recovers over about 60 ms after it.
void Limit(Mono& buffer, float ceiling);
// Mixes a dry buffer with its reverb (mix 0..1).
void AddReverb(Mono& buffer, float mix, float room, float damping = 0.4f);

}  // namespace gw::assetgen::audio
