// WAV output and level measurement for the finished sounds.
#pragma once

#include <cstdint>
#include <vector>

namespace gw::assetgen::audio {

// RIFF/WAVE, PCM 16-bit, 44100 Hz; samples interleaved when channels is 2.
// Values are clamped to [-1, 1] and rounded to the nearest step.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int channels);

struct Levels {
    double peakDbfs = -200, rmsDbfs = -200;
};
Levels MeasureLevels(const std::vector<float>& samples);

// Loudness that matches hearing for short effects better than the plain RMS:
// the RMS of the loudest 50 ms window.
double LoudestWindowDbfs(const std::vector<float>& samples);

}  // namespace gw::assetgen::audio
