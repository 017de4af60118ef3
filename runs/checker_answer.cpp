/*
 * Writes the checker's answers as one line of JSON and picks single fields back out of such a
 * line. The writers join fixed field names with text escaped by JsonString and 64-bit values
 * spelled by Hex64. The readers do not parse JSON: they search for the quoted key with its colon,
 * so they rely on the writers putting no space around it.
 */
#include "runs/checker_answer.h"

#include <charconv>
#include <cstdio>

namespace gw {

namespace {

// Quotes inside the text gain a backslash, so a message that mentions "score": cannot match the
// key search of AnswerNumber.
std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Sixteen digits with leading zeros, so 255 ends in 00ff; quoted, it keeps bits a JSON reader
// using doubles would lose.
std::string Hex64(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::string PlayedFields(const PlayedRun& p) {
    return "\"version\":\"" + Hex64(p.version) + "\",\"type\":" + std::to_string(p.type) +
           ",\"last_level\":" + std::to_string(p.lastLevel) + ",\"score\":" + std::to_string(p.score) +
           ",\"frames\":" + std::to_string(p.frames) + ",\"digest\":\"" + Hex64(p.digest) + "\"";
}

std::string PlayedAnswer(const PlayedRun& played, std::string_view trouble) {
    std::string line =
        std::string("{\"verified\":") + (trouble.empty() ? "true" : "false") + "," + PlayedFields(played);
    if (!trouble.empty()) line += ",\"error\":\"mismatch\",\"message\":" + JsonString(trouble);
    return line + "}\n";
}

std::string RefusedAnswer(std::string_view error, std::string_view message, const CheckerIdentity& who) {
    return "{\"verified\":false,\"error\":" + JsonString(error) + ",\"message\":" + JsonString(message) +
           ",\"checker\":\"" + Hex64(who.simulation) + "\",\"game\":" + JsonString(who.game) + "}\n";
}

std::optional<std::int64_t> AnswerNumber(std::string_view answer, std::string_view key) {
    std::string name;
    name.reserve(key.size() + 3);
    name.append(1, '"').append(key).append("\":");
    const std::size_t at = answer.find(name);
    if (at == std::string_view::npos) return std::nullopt;
    const char* start = answer.data() + at + name.size();
    std::int64_t value = 0;
    // Stops at the first character that is no digit; a number too large for 64 bits gives nullopt.
    const auto [end, error] = std::from_chars(start, answer.data() + answer.size(), value);
    if (error != std::errc() || end == start) return std::nullopt;
    return value;
}

std::string AnswerMessage(std::string_view answer) {
    return AnswerText(answer, "message");
}

std::string AnswerText(std::string_view answer, std::string_view key) {
    std::string name;
    name.reserve(key.size() + 4);
    name.append(1, '"').append(key).append("\":\"");
    const std::size_t at = answer.find(name);
    if (at == std::string_view::npos) return {};
    // The scan below steps over a backslash and the character after it, so an escaped quote does
    // not end the text.
    std::size_t end = at + name.size();
    while (end < answer.size() && answer[end] != '"') end += answer[end] == '\\' ? 2 : 1;
    // A line cut after a backslash can leave end one past the size, hence the min.
    return std::string(answer.substr(at + name.size(), std::min(end, answer.size()) - at - name.size()));
}

}  // namespace gw
