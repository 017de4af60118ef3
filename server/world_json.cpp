/*
 * Builds the JSON form of a score table by appending to one string, with names and other entry
 * text passed through EscapeJson. Each entry gets the basic fields; view.runs adds its state and
 * date, plus links and a release where the row has them. Dates, state names and releases come from
 * the helpers the HTML page uses, so the two forms agree.
 */
#include <cstdio>

#include "online/protocol.h"
#include "server/world_page.h"

namespace gw::scores {

std::string EscapeJson(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            // Kept out so the text is safe even inside a <script> block.
            case '<':
                out += "\\u003c";
                break;
            case '>':
                out += "\\u003e";
                break;
            case '&':
                out += "\\u0026";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string RenderWorldJson(int type, const std::vector<ScoreEntry>& entries, PageView view) {
    std::string out = "{\"type\":" + std::to_string(type) + ",\"difficulty\":\"" +
                      EscapeJson(kDifficultyNames.at(static_cast<std::size_t>(type))) + "\",\"scores\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        // The place is just the position in entries, so they must arrive ranked.
        out += "{\"place\":" + std::to_string(i + 1) + ",\"name\":\"" + EscapeJson(entries[i].name) +
               "\",\"country\":\"" + EscapeJson(entries[i].country) +
               "\",\"score\":" + std::to_string(entries[i].score);
        if (view.runs) {
            const ScoreEntry& e = entries[i];
            out += ",\"verified\":" + std::string(e.run == RunState::Verified ? "true" : "false") +
                   ",\"state\":\"" + std::string(RunStateName(e, view)) + "\",\"date\":\"" +
                   DateOf(e.storedAt) + '"';
            if (e.run != RunState::None) out += ",\"run\":\"" + EscapeJson(protocol::RunPath(e.id)) + '"';
            // A view with no watched simulation gives no watch links, even for a row whose
            // simulation is empty too.
            if (e.run != RunState::None && !view.watched.empty() && e.simulation == view.watched)
                out += ",\"watch\":\"" + EscapeJson(WatchPagePath(e.id)) + '"';
            if (const std::string_view release = ReleaseOf(e, view); !release.empty())
                out += ",\"release\":\"" + EscapeJson(release) + '"';
        }
        out += '}';
    }
    out += "]}\n";
    return out;
}

}  // namespace gw::scores
