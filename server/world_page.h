// The world page: one difficulty's best results as HTML for people and as
// JSON for tools.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "server/score_store.h"

namespace gw::scores {

inline constexpr std::array<std::string_view, 3> kDifficultyNames = {"Mortal", "Cursed", "Damned"};

std::string EscapeHtml(std::string_view text);
std::string EscapeJson(std::string_view text);

// `type` is 0..2; the entries best first.
std::string RenderWorldPage(int type, const std::vector<ScoreEntry>& entries);
std::string RenderWorldJson(int type, const std::vector<ScoreEntry>& entries);

}  // namespace gw::scores
