/*
 * Joins byte blocks into one pack by reserving the whole table first, then appending each block
 * and filling in its slot.
 */
#include <stdexcept>

#include "common/encode.h"

namespace gw::assetgen {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value) {
    if (value > 0xffffffffu) throw std::runtime_error("texture pack larger than 4 GiB");
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> BuildPack(const std::vector<std::vector<std::uint8_t>>& entries) {
    std::size_t total = entries.size() * 8;
    for (const auto& e : entries) total += e.size();
    std::vector<std::uint8_t> out(entries.size() * 8);
    out.reserve(total);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The current size is where this entry will begin. Two entries of 3 and 5 bytes get
        // offsets 16 and 19, in a pack of 24 bytes.
        PutU32(out, i * 8, out.size());
        PutU32(out, i * 8 + 4, entries[i].size());
        out.insert(out.end(), entries[i].begin(), entries[i].end());
    }
    return out;
}

}  // namespace gw::assetgen
