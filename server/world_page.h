// The world page: one difficulty's best results as HTML for people and as
// JSON for tools.
#pragma once

#include <array>
#include <map>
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
// `releases`, when known, names the release whose checker plays each
// simulation: a run's row says which plays it, or that it waits for one.
struct PageView {
    bool runs = false;
    bool all = false;
    const std::map<std::string, std::string, std::less<>>* releases = nullptr;
    // The simulation whose runs the served watch page plays; empty when
    // no watch page is served.
    std::string_view watched{};
};

// The page that plays row's run in the browser.
std::string WatchPagePath(std::int64_t row);

// `type` is 0..2; the entries best first.
std::string RenderWorldPage(int type, const std::vector<ScoreEntry>& entries, PageView view = {});
std::string RenderWorldJson(int type, const std::vector<ScoreEntry>& entries, PageView view = {});

// "2026-12-16", UTC.
std::string DateOf(std::int64_t secondsSinceEpoch);
// "verified", "rejected", "offline", "checking" or "unverified".
std::string_view RunStateName(RunState state);
// The same of a row, and "waiting for its checker" for a run that waits
// for a checker not known here.
std::string_view RunStateName(const ScoreEntry& row, const PageView& view);
// The release that plays the row's run, or empty.
std::string_view ReleaseOf(const ScoreEntry& row, const PageView& view);

}  // namespace gw::scores
