/*
 * Builds a 16-bit PCM WAV in memory and measures samples in decibels, where an amplitude of 1.0 is
 * 0 dB. Both work on the flat sample list, so the measurements treat interleaved channels as one
 * series.
 */
#include "audio/wav.h"

#include <algorithm>
#include <cmath>

#include "audio/dsp.h"
#include "engine/core/byte_io.h"

namespace gw::assetgen::audio {
namespace {

// The floor keeps silence finite, since the logarithm of 0 is minus infinity.
double ToDb(double linear) {
    return linear > 1e-10 ? 20 * std::log10(linear) : -200;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    ByteWriter out;
    auto tag = [&](const char* t) { out.append({reinterpret_cast<const std::uint8_t*>(t), 4}); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    out.u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(static_cast<std::uint16_t>(channels));
    out.u32(kRate);
    out.u32(static_cast<std::uint32_t>(kRate * channels * 2));
    out.u16(static_cast<std::uint16_t>(channels * 2));
    out.u16(16);
    tag("data");
    out.u32(dataBytes);
    for (float s : samples) {
        float clamped = std::clamp(s, -1.0f, 1.0f);
        out.i16(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    return std::move(out.bytes());
}

Levels MeasureLevels(const std::vector<float>& samples) {
    double peak = 0, sum = 0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    Levels levels;
    levels.peakDbfs = ToDb(peak);
    if (!samples.empty()) levels.rmsDbfs = ToDb(std::sqrt(sum / static_cast<double>(samples.size())));
    return levels;
}

double LoudestWindowDbfs(const std::vector<float>& samples) {
    const std::size_t window = Samples(0.05);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        // Drops the sample that has just left the window, so each step costs the same whatever the
        // window length.
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        best = std::max(best, sum);
    }
    // A sound shorter than the window is averaged over its own length, and the inner max avoids
    // dividing by 0 for an empty one.
    const double n = static_cast<double>(std::min(window, std::max<std::size_t>(samples.size(), 1)));
    return ToDb(std::sqrt(std::max(best, 0.0) / n));
}

}  // namespace gw::assetgen::audio
