/*
 * Renders the high-score page as one HTML string, with its style inline and no script.
 * RenderWorldPage writes the head, then AddTabs the difficulty links and AddTable the rows, where
 * AddRunCells adds the run columns when view.runs is set. Each helper appends to the same string,
 * so the order of calls is the order on the page. Dates, state names, releases and watch paths are
 * worked out here for the JSON form as well.
 */
#include "server/world_page.h"

#include <ctime>

#include "online/protocol.h"

namespace gw::scores {

namespace {

// Moonlit graveyard colours, as in the game; laid out for a phone first.
constexpr std::string_view kStyle = R"(
:root{--night:#090b1d;--dusk:#1b1439;--moon:#ece8cf;--mist:#cbc5e8;--violet:#9277da;--line:#2d2655}
*{box-sizing:border-box}
html{background:var(--night)}
body{margin:0;min-height:100vh;color:var(--mist);font:16px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,sans-serif;
background:radial-gradient(circle at 84% 7%,rgba(236,232,207,.95) 0 2.1rem,rgba(170,155,230,.13) 2.2rem 6rem,transparent 11rem),
linear-gradient(180deg,var(--night) 0%,var(--dusk) 75%,#110c24 100%) fixed}
main{max-width:40rem;margin:0 auto;padding:1.5rem 1rem 3rem}
h1{margin:.75rem 0 0;font-size:clamp(2rem,9vw,3.2rem);letter-spacing:.08em;color:var(--moon);
text-shadow:0 0 1.2rem rgba(146,119,218,.75)}
.sub{margin:0 0 1.5rem;color:var(--violet);text-transform:uppercase;letter-spacing:.22em;font-size:.8rem}
nav{display:flex;gap:.35rem}
nav a{flex:1;text-align:center;padding:.65rem .3rem;border:1px solid var(--line);border-bottom:0;
border-radius:.7rem .7rem 0 0;background:#141029;color:var(--mist);text-decoration:none;font-weight:600;letter-spacing:.04em}
nav a:hover,nav a:focus-visible{background:#1f1842;color:var(--moon);outline:none}
nav a[aria-current]{background:#261d4d;color:var(--moon);border-color:var(--violet)}
.board{overflow-x:auto;border:1px solid var(--violet);border-radius:0 0 .7rem .7rem;background:rgba(19,15,42,.88);
box-shadow:0 .5rem 2rem rgba(0,0,0,.45)}
table{width:100%;border-collapse:collapse}
th,td{padding:.55rem .8rem;text-align:left;white-space:nowrap}
th{font-size:.72rem;font-weight:600;text-transform:uppercase;letter-spacing:.14em;color:var(--violet);
border-bottom:1px solid var(--line)}
tbody tr:nth-child(even){background:rgba(146,119,218,.07)}
tbody tr:nth-child(-n+3) td{color:var(--moon)}
.place{width:2.5rem;color:var(--violet)}
.mark{color:#e08a8a;font-size:.8rem}
.release{color:var(--violet);font-size:.8rem}
td a{color:var(--moon)}
.num{text-align:right;font-variant-numeric:tabular-nums}
tbody tr td.empty{padding:2.5rem 1rem;text-align:center;white-space:normal;color:var(--violet)}
@media (max-width:30rem){body{font-size:15px}th,td{padding:.45rem .5rem}}
)";

void AddTabs(std::string& out, int type, PageView view) {
    out += "<nav aria-label=\"Difficulty\">\n";
    for (std::size_t t = 0; t < kDifficultyNames.size(); ++t) {
        // The &all is added before escaping, so it stands in the attribute as &amp;all and the
        // browser reads it back as &all. It continues a query, so WorldPagePath must have begun
        // one.
        out += "<a href=\"" +
               EscapeHtml(protocol::WorldPagePath(static_cast<int>(t)) + (view.all ? "&all" : "")) + '"';
        // Marks the current tab for screen readers and for the style, which selects on
        // aria-current.
        if (static_cast<int>(t) == type) out += " aria-current=\"page\"";
        out += '>' + EscapeHtml(kDifficultyNames[t]) + "</a>\n";
    }
    out += "</nav>\n";
}

// The date, and the run to watch with the release that plays it: proved, or
// marked as not (with &all). A run the served page plays is watched there,
// its file beside; any other is its file, to watch in its own release.
void AddRunCells(std::string& out, const ScoreEntry& e, const PageView& view) {
    // Two cells in all, to match the Date and Run headings that AddTable writes under the same
    // view.runs.
    out += "<td>" + DateOf(e.storedAt) + "</td><td>";
    if (e.run != RunState::None) {
        const std::string file = EscapeHtml(protocol::RunPath(e.id));
        // The same test decides the watch link in RenderWorldJson, so the two must change
        // together.
        if (!view.watched.empty() && e.simulation == view.watched)
            out += "<a href=\"" + EscapeHtml(WatchPagePath(e.id)) + "\">watch</a> <a href=\"" + file +
                   "\" download>run file</a>";
        else
            out += "<a href=\"" + file + "\" download>watch</a>";
        if (const std::string_view release = ReleaseOf(e, view); !release.empty())
            out += " <span class=\"release\">in Gravewake " + EscapeHtml(release) + "</span>";
    }
    // Stands outside the block above, so a row with no run is marked too, as unverified; a
    // verified one gets no mark.
    if (e.run != RunState::Verified)
        out += " <span class=\"mark\">" + std::string(RunStateName(e, view)) + "</span>";
    out += "</td>";
}

void AddTable(std::string& out, const std::vector<ScoreEntry>& entries, PageView view) {
    out +=
        "<div class=\"board\">\n<table>\n<thead><tr><th scope=\"col\">#</th><th scope=\"col\">Name</th>"
        "<th scope=\"col\">Country</th><th scope=\"col\" class=\"num\">Score</th>";
    if (view.runs) out += "<th scope=\"col\">Date</th><th scope=\"col\">Run</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += "<tr><td class=\"place\">" + std::to_string(i + 1) + "</td><td>" +
               EscapeHtml(entries[i].name) + "</td><td>" + EscapeHtml(entries[i].country) +
               "</td><td class=\"num\">" + std::to_string(entries[i].score) + "</td>";
        if (view.runs) AddRunCells(out, entries[i], view);
        out += "</tr>\n";
    }
    // The colspan must equal the number of headings: four, and two more with view.runs. A new
    // column changes both numbers.
    if (entries.empty())
        out += "<tr><td colspan=\"" + std::string(view.runs ? "6" : "4") +
               "\" class=\"empty\">No results yet. Be the first.</td></tr>\n";
    out += "</tbody>\n</table>\n</div>\n";
}

}  // namespace

std::string WatchPagePath(std::int64_t row) {
    return "/game/watch.html?id=" + std::to_string(row);
}

std::string DateOf(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc{};
    // Gives the date in UTC whatever the server's time zone, and fills a local struct, so threads
    // can render at once. 86400 gives 1970-01-02, whose 10 characters and terminator fit the 16
    // bytes.
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

std::string_view RunStateName(RunState state) {
    // Without a default, a compiler can warn of a RunState not handled here. Such a state would
    // come out as unverified, as None does.
    switch (state) {
        case RunState::Verified:
            return "verified";
        case RunState::Rejected:
            return "rejected";
        case RunState::Offline:
            return "offline";
        case RunState::Queued:
        case RunState::Checking:
            return "checking";
        case RunState::None:
            break;
    }
    return "unverified";
}

std::string_view RunStateName(const ScoreEntry& row, const PageView& view) {
    const bool waits = row.run == RunState::Queued || row.run == RunState::Checking;
    // Known releases are needed to tell that a waiting run's simulation is not among them. When
    // view.releases is null the row keeps the plain "checking".
    if (waits && view.releases && !view.releases->contains(row.simulation)) return "waiting for its checker";
    return RunStateName(row.run);
}

// Empty when there are no releases to look in or none matches; the callers test for that and leave
// the release out. Otherwise the view points at text the map holds, so it must not outlive that
// map.
std::string_view ReleaseOf(const ScoreEntry& row, const PageView& view) {
    if (!view.releases) return {};
    const auto found = view.releases->find(row.simulation);
    return found == view.releases->end() ? std::string_view() : std::string_view(found->second);
}

// Both kinds of quote are escaped, so the result fits in a quoted attribute as well as in text.
// Each input character is handled once, so the ampersands added here stay as they are. Escaping
// the same text twice would spoil it: & would end as &amp;amp;.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string RenderWorldPage(int type, const std::vector<ScoreEntry>& entries, PageView view) {
    // Comes first, so a type outside kDifficultyNames throws before any of the page is built. A
    // negative type becomes a huge index and throws too.
    const std::string difficulty = EscapeHtml(kDifficultyNames.at(static_cast<std::size_t>(type)));
    std::string out;
    // An estimate that saves regrowing the string: 100 entries reserve 16096 bytes. A longer page
    // only costs another allocation.
    out.reserve(4096 + entries.size() * 120);
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"dark\">\n<title>Gravewake world high scores: " +
        difficulty + "</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<main>\n<h1>Gravewake</h1>\n<p class=\"sub\">World high scores</p>\n";
    AddTabs(out, type, view);
    AddTable(out, entries, view);
    out += "</main>\n</body>\n</html>\n";
    return out;
}

}  // namespace gw::scores
