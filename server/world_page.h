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

// Where the server checks runs, each row shows its date, whether its run
// was proved and where to fetch the run; `all` also lists the unproved.
struct PageView {
    bool runs = false;
    bool all = false;
};

// `type` is 0..2; the entries best first.
std::string RenderWorldPage(int type, const std::vector<ScoreEntry>& entries, PageView view = {});
std::string RenderWorldJson(int type, const std::vector<ScoreEntry>& entries, PageView view = {});

// "2026-12-16", UTC.
std::string DateOf(std::int64_t secondsSinceEpoch);
// "verified", "rejected", "offline", "checking" or "unverified".
std::string_view RunStateName(RunState state);

}  // namespace gw::scores
