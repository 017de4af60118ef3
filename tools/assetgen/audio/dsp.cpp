/*
 * Makes and shapes sound one sample at a time, then finishes whole buffers. The filters and the
 * reverb carry history between calls, so samples must be fed in order, with one instance per
 * signal. The buffer functions work in place; AddReverb runs a fresh Reverb over its buffer.
 */
#include "audio/dsp.h"

#include <algorithm>

namespace gw::assetgen::audio {

// Rounds off the saw's jump within one step of the wrap. The correction is -1 just after it and
// nears 1 just before it, so SawAt meets at 0 from both sides.
float PolyBlep(float phase, float increment) {
    if (increment <= 0) return 0;
    if (phase < increment) {
        float t = phase / increment;
        return t + t - t * t - 1;
    }
    if (phase > 1 - increment) {
        float t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

// Subtracting a shifted saw cancels the slopes and leaves two levels. With width 0.25 the result
// is -1.5 for the first quarter and 0.5 for the rest, which averages to zero.
float PulseAt(float phase, float inc, float width) {
    float shifted = phase + (1 - width);
    shifted -= std::floor(shifted);
    return SawAt(phase, inc) - SawAt(shifted, inc);
}

// Dividing by a0 here spares Process the division. The sample history is left alone, so a sweep
// can retune without a break.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::LowPass(float freq, float q) {
    // The upper limit, 19845 Hz, stays below half the sample rate, where the formulas stop
    // working.
    freq = std::clamp(freq, 10.0f, kRate * 0.45f);
    float w = kTwoPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(float freq, float q) {
    freq = std::clamp(freq, 10.0f, kRate * 0.45f);
    float w = kTwoPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(float freq, float q) {
    freq = std::clamp(freq, 10.0f, kRate * 0.45f);
    float w = kTwoPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// The release multiplies the attack level. With length 0.7 and release 0.45, time 0.925 gives 0.5.
// The tiny minimum prevents division by zero.
float Gate(float t, float attack, float length, float release) {
    if (t < 0) return 0;
    float level = attack > 0 && t < attack ? t / attack : 1;
    if (t > length) level *= std::max(0.0f, 1 - (t - length) / std::max(release, 1e-4f));
    return level;
}

// Feedback must stay below 1 for the tail to die away: room 0 gives 0.7 and room 1 gives 0.98.
Reverb::Reverb(float room, float damping, int spread) : feedback_(0.7f + 0.28f * room), damping_(damping) {
    // Freeverb's tunings at 44.1 kHz.
    for (int len : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
        combs_.push_back({std::vector<float>(static_cast<std::size_t>(len + spread), 0.0f)});
    for (int len : {556, 441, 341, 225})
        allpasses_.push_back({std::vector<float>(static_cast<std::size_t>(len + spread), 0.0f)});
}

float Reverb::Process(float x) {
    float input = x * 0.015f;
    float out = 0;
    for (auto& c : combs_) {
        // The oldest sample is read before its slot is overwritten, so the buffer's length is the
        // delay.
        float y = c.buffer[c.at];
        c.store = y * (1 - damping_) + c.store * damping_;
        c.buffer[c.at] = input + c.store * feedback_;
        if (++c.at == c.buffer.size()) c.at = 0;
        out += y;
    }
    for (auto& a : allpasses_) {
        float b = a.buffer[a.at];
        a.buffer[a.at] = out + b * 0.5f;
        if (++a.at == a.buffer.size()) a.at = 0;
        out = b - out;
    }
    return out;
}

// Walks backwards from the last sample, which becomes 0. A fade of four samples scales the end by
// 0.75, 0.5, 0.25 and 0.
void FadeOut(Mono& buffer, double seconds) {
    const std::size_t fade = std::min(buffer.size(), Samples(seconds));
    for (std::size_t i = 0; i < fade; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void MixInto(Mono& dst, const Mono& src, std::size_t at, float gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void Limit(Mono& buffer, float ceiling) {
    const std::size_t ahead = Samples(0.0015);
    const float recover = 1 - std::exp(-1.0f / (0.06f * kRate));
    std::vector<float> need(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        float a = std::fabs(buffer[i]);
        need[i] = a > ceiling ? ceiling / a : 1;
    }
    // Where the next sample over the ceiling is, to skip quiet stretches fast.
    std::vector<std::size_t> nextLoud(buffer.size() + 1, buffer.size());
    // Filled from the back; the extra last entry means no loud sample follows.
    for (std::size_t i = buffer.size(); i-- > 0;) nextLoud[i] = need[i] < 1 ? i : nextLoud[i + 1];
    float gain = 1;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Approach each coming peak along a straight ramp, so the gain never jumps.
        float target = 1;
        // For a needed gain of 0.5, the ramp starts near 0.99 at 66 samples ahead and reaches 0.5
        // on the peak.
        for (std::size_t j = nextLoud[i]; j < std::min(buffer.size(), i + ahead + 1); ++j) {
            float ramp = need[j] + (1 - need[j]) * static_cast<float>(j - i) / static_cast<float>(ahead + 1);
            target = std::min(target, ramp);
        }
        // Gain drops at once to the ramp but climbs back gradually, so it never exceeds the
        // target.
        gain = target < gain ? target : gain + (target - gain) * recover;
        buffer[i] = std::clamp(buffer[i] * gain, -ceiling, ceiling);
    }
}

// The length stays the same, so callers append silence first if the tail is to ring out.
void AddReverb(Mono& buffer, float mix, float room, float damping) {
    Reverb reverb(room, damping, 0);
    for (float& s : buffer) s = s * (1 - mix * 0.5f) + reverb.Process(s) * mix;
}

}  // namespace gw::assetgen::audio
