/*
 * Reads one entry of a pack by its index and hands the bytes to the engine as a texture or to a
 * TBlob as a copy in memory. Both loaders go through ReadPackEntry, whose empty result means
 * failure; an entry of size 0 counts as one too.
 */
#include "sprites/texture_pack.h"

#include <fstream>

#include "platform/log.h"

namespace gw {

std::vector<std::uint8_t> ReadPackEntry(const GamePaths& paths, std::string_view packPath,
                                        std::int64_t index) {
    auto file = paths.Resolve(packPath);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in) {
        LogLine("cannot open pack \"%.*s\"", int(packPath.size()), packPath.data());
        return {};
    }
    // The file's length is needed to check the entry's bounds before any memory is taken for it.
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    std::uint8_t pair[8] = {};
    // Each pair takes 8 bytes, so entry 3 has its pair at byte 24.
    in.seekg(static_cast<std::streamoff>(8 * index));
    in.read(reinterpret_cast<char*>(pair), 8);
    // Both numbers are little-endian: bytes 00 01 00 00 make 256. The top byte is widened to
    // unsigned first, as shifting a promoted int could reach the sign bit. The bounds check below
    // adds in 64 bits, so a huge offset plus size cannot wrap round to a small sum.
    const std::uint32_t offset = pair[0] | pair[1] << 8 | pair[2] << 16 | std::uint32_t(pair[3]) << 24;
    const std::uint32_t size = pair[4] | pair[5] << 8 | pair[6] << 16 | std::uint32_t(pair[7]) << 24;
    // A pair beyond the end, or one that points past it, is a damaged pack.
    if (!in || index < 0 || size == 0 || std::uint64_t(offset) + size > fileSize) {
        LogLine("pack \"%.*s\" has no entry %lld", int(packPath.size()), packPath.data(),
                static_cast<long long>(index));
        return {};
    }
    std::vector<std::uint8_t> bytes(size, 0);
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
}

std::int32_t LoadPackTexture(Engine& engine, const GamePaths& paths, std::string_view packPath,
                             std::uint16_t index, std::int32_t textureId) {
    // A bare texture takes no bytes.
    if (engine.MakesBareObjects()) return engine.iTextureCreateFromMemory(nullptr, 0, textureId);
    std::vector<std::uint8_t> bytes = ReadPackEntry(paths, packPath, index);
    if (bytes.empty()) return 0;
    return engine.iTextureCreateFromMemory(bytes.data(), static_cast<std::int32_t>(bytes.size()), textureId);
}

void LoadPackBlob(const GamePaths& paths, TBlob& blob, std::int32_t index, std::string_view packPath) {
    std::vector<std::uint8_t> bytes = ReadPackEntry(paths, packPath, index);
    // The old bytes are replaced only after a successful read.
    if (!bytes.empty()) blob.bytes = std::move(bytes);
}

}  // namespace gw
