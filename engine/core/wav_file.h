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
// The same from the first bytes of a file of `fileSize` bytes, for a long
// sound whose samples are never read.
std::optional<WavInfo> ParseWavHead(std::span<const std::uint8_t> head, std::uintmax_t fileSize);

}  // namespace gw
