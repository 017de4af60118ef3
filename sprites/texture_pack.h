// Texture packs: "data\<Name>.dat" files holding (offset, size) pairs from
// offset 0, then the image files. Each call opens and closes the pack.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "platform/game_paths.h"

namespace gw {

// One entry's raw bytes, kept to make textures again without the disk.
struct TBlob {
    std::vector<std::uint8_t> bytes;
    bool empty() const { return bytes.empty(); }
    const void* data() const { return bytes.data(); }
    std::int32_t size() const { return static_cast<std::int32_t>(bytes.size()); }
};

// The engine texture of entry `index`, or 0 when the pack or the entry
// cannot be read.
std::int32_t LoadPackTexture(Engine& engine, const GamePaths& paths, std::string_view packPath,
                             std::uint16_t index, std::int32_t textureId);

// Fills the blob with entry `index`; leaves it as it was when the pack or
// the entry cannot be read.
void LoadPackBlob(const GamePaths& paths, TBlob& blob, std::int32_t index, std::string_view packPath);

// The bytes of one entry; empty when missing. Never allocates more than the
// file holds.
std::vector<std::uint8_t> ReadPackEntry(const GamePaths& paths, std::string_view packPath,
                                        std::int64_t index);

}  // namespace gw
