// A submitted `inf` back into a result, strictly: only what the game's own
// packing of a real result can give is accepted.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "online/protocol.h"

namespace gw::scores {

// A level is worth a few thousand points; ten million is thousands of levels.
inline constexpr std::int64_t kMaxScore = 10'000'000;

// The longest packing of a valid payload is 208 symbols.
inline constexpr std::size_t kMaxPackedLength = 256;

std::optional<protocol::Result> DecodeSubmission(std::string_view inf);

}  // namespace gw::scores
