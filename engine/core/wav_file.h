// Checks WAV bytes before they reach the mixer and tells their length.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace gw {

struct WavInfo {
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    double Seconds() const {
        return double(dataBytes) / (double(channels) * sampleRate * (bitsPerSample / 8));
    }
};

// PCM WAV only; nothing for anything else or a file cut short.
std::optional<WavInfo> ParseWav(std::span<const std::uint8_t> bytes);

}  // namespace gw
