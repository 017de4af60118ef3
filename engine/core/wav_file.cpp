/*
 * Walks the chunks of a WAV file until it meets the samples, checking the format on the way. Both
 * public functions share Parse and differ only in the file size they pass, so a head need only
 * reach the header of the data chunk. The format chunk must come before it.
 */
#include "engine/core/wav_file.h"

#include "engine/core/byte_io.h"

namespace gw {

namespace {

// `bytes` is the start of a file of `fileSize` bytes.
std::optional<WavInfo> Parse(std::span<const std::uint8_t> bytes, std::uintmax_t fileSize) {
    ByteReader in(bytes);
    if (in.u32() != 0x46464952u) return std::nullopt;  // "RIFF"
    in.u32();
    if (in.u32() != 0x45564157u) return std::nullopt;  // "WAVE"
    WavInfo info;
    bool haveFormat = false;
    while (in.ok() && in.remaining() >= 8) {
        std::uint32_t id = in.u32();
        std::uint32_t size = in.u32();
        if (id == 0x20746d66u) {  // "fmt "
            // The whole chunk is taken at once, so any extra format fields are passed over.
            auto fmt = in.take(size);
            ByteReader f(fmt);
            std::uint16_t tag = f.u16();
            info.channels = f.u16();
            info.sampleRate = static_cast<int>(f.u32());
            f.u32();
            f.u16();
            info.bitsPerSample = f.u16();
            if (!f.ok() || tag != 1 || info.channels < 1 || info.channels > 2 || info.sampleRate < 8000 ||
                info.sampleRate > 192000 || (info.bitsPerSample != 8 && info.bitsPerSample != 16))
                return std::nullopt;
            haveFormat = true;
        } else if (id == 0x61746164u) {  // "data"
            // The offset of the samples. With 44 bytes of headers in a file of 1044, a size up to
            // 1000 is accepted. Testing at first keeps the unsigned subtraction from wrapping.
            const std::uintmax_t at = bytes.size() - in.remaining();
            if (!haveFormat || at > fileSize || size > fileSize - at) return std::nullopt;
            info.dataBytes = size;
            return info;
        } else {
            // Chunks are padded to an even length: a size of 5 skips 6 bytes.
            in.take(size + (size & 1));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ParseWav(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, bytes.size());
}

std::optional<WavInfo> ParseWavHead(std::span<const std::uint8_t> head, std::uintmax_t fileSize) {
    return Parse(head, fileSize);
}

}  // namespace gw
