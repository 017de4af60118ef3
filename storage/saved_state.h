// "data\boss.dat": an 8-byte record that names a game state and the menu flag
// to resume. The game only ever reads it once and deletes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gw {

struct TSavedState {
    std::uint8_t Unused0 = 0;
    std::uint8_t SavedGameState = 0;
    std::uint8_t SavedMenuMode = 0;
    std::array<std::uint8_t, 5> Unused{};

    friend bool operator==(const TSavedState&, const TSavedState&) = default;
};

inline constexpr std::size_t kSavedStateBytes = 8;
using SavedStateBytes = std::array<std::uint8_t, kSavedStateBytes>;

SavedStateBytes ToBytes(const TSavedState& state);
TSavedState SavedStateFromBytes(const SavedStateBytes& bytes);

}  // namespace gw
