/*
 * Converts the saved state to and from its eight bytes, field by field, independent of how the
 * struct is laid out in memory.
 */
#include "storage/saved_state.h"

#include <algorithm>

namespace gw {

SavedStateBytes ToBytes(const TSavedState& state) {
    SavedStateBytes b{};
    b[0] = state.Unused0;
    b[1] = state.SavedGameState;
    b[2] = state.SavedMenuMode;
    // Five bytes, filling offsets 3..7.
    std::copy(state.Unused.begin(), state.Unused.end(), b.begin() + 3);
    return b;
}

TSavedState SavedStateFromBytes(const SavedStateBytes& bytes) {
    TSavedState s;
    s.Unused0 = bytes[0];
    s.SavedGameState = bytes[1];
    s.SavedMenuMode = bytes[2];
    std::copy(bytes.begin() + 3, bytes.end(), s.Unused.begin());
    return s;
}

}  // namespace gw
