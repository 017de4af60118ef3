/*
 * Checks the length before unpacking, then parses and checks the score; failure at any step gives
 * nothing, and exactly kMaxScore still passes.
 */
#include "server/submission.h"

namespace gw::scores {

std::optional<protocol::Result> DecodeSubmission(std::string_view inf) {
    if (inf.size() > kMaxPackedLength) return std::nullopt;
    const std::optional<std::string> payload = protocol::Unpack(inf);
    if (!payload) return std::nullopt;
    std::optional<protocol::Result> result = protocol::ParsePayload(*payload);
    if (!result || result->score > kMaxScore) return std::nullopt;
    return result;
}

}  // namespace gw::scores
