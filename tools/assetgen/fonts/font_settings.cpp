/*
 * Turns the text of a font source into checked FontSettings, and maps Windows-1252 codes to
 * Unicode. Loading reads the whole file and hands it to the parser, which splits each line into a
 * key and a value, expands code ranges, then sorts the lists and checks the finished settings.
 * Errors travel as exceptions: the parser names the line where it can, and the loader puts the
 * file name in front.
 */
#include "fonts/font_settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gw::assetgen {
namespace {

// Base 0 lets the prefix pick the notation, so 0x41 and 65 are the same code.
unsigned ParseCode(const std::string& s, int line) {
    std::size_t used = 0;
    unsigned long v = 0;
    try {
        v = std::stoul(s, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    // Trailing junk leaves used short of the length: 0x4G stops after 3 of its 4 characters and is
    // refused.
    if (used != s.size() || v > 0xff)
        throw std::runtime_error("line " + std::to_string(line) + ": bad code " + s);
    return static_cast<unsigned>(v);
}

// "0x20-0x7e" or "0x41".
void AddRange(const std::string& token, int line, std::vector<unsigned>& out) {
    // Without a dash, substr takes the whole token and the range is that single code.
    auto dash = token.find('-');
    unsigned lo = ParseCode(token.substr(0, dash), line);
    unsigned hi = dash == std::string::npos ? lo : ParseCode(token.substr(dash + 1), line);
    if (hi < lo) throw std::runtime_error("line " + std::to_string(line) + ": empty range " + token);
    for (unsigned c = lo; c <= hi; ++c) out.push_back(c);
}

// BuildFont takes the first and last code as the font's range and looks up tabular codes by binary
// search, so both lists must be ascending.
void SortUnique(std::vector<unsigned>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

FontSettings ParseFontSettings(std::string_view text) {
    FontSettings settings;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // A '#' cuts the line wherever it stands, so no value can contain one.
        raw = raw.substr(0, raw.find('#'));
        std::istringstream words(raw);
        std::string key;
        // Blank and comment-only lines are skipped after being counted, which keeps line numbers
        // in errors true to the file.
        if (!(words >> key)) continue;
        std::string rest;
        std::getline(words, rest);
        rest.erase(0, rest.find_first_not_of(" \t"));
        // Only the ends are trimmed, so paths keep their inner spaces; '\r' goes too, for files
        // with Windows line ends. An empty value stays empty, as npos + 1 wraps to 0.
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        std::istringstream values(rest);
        std::string token;
        if (key == "output")
            settings.output = rest;
        else if (key == "face")
            settings.face = rest;
        else if (key == "em_px")
            settings.emPx = std::stoi(rest);
        else if (key == "cell_units")
            settings.cellUnits = std::stof(rest);
        else if (key == "tallness")
            settings.tallness = std::stof(rest);
        else if (key == "shadow_px")
            settings.shadowPx = std::stoi(rest);
        else if (key == "codes")
            while (values >> token) AddRange(token, line, settings.codes);
        else if (key == "tabular")
            while (values >> token) AddRange(token, line, settings.tabular);
        else
            throw std::runtime_error("line " + std::to_string(line) + ": unknown setting " + key);
    }
    // Repeated "codes" or "tabular" lines add up, whereas other repeated keys keep the last value.
    // Sorting therefore waits until every line is read.
    SortUnique(settings.codes);
    SortUnique(settings.tabular);
    // Written as !(x > 0) so that a NaN, which stof accepts, is refused as well; the tallness test
    // below works the same way.
    if (settings.output.empty() || settings.face.empty() || settings.emPx <= 0 || !(settings.cellUnits > 0) ||
        settings.codes.empty())
        throw std::runtime_error("font source needs output, face, em_px, cell_units and codes");
    if (!(settings.tallness >= 0.5f && settings.tallness <= 3) || settings.shadowPx < 0 ||
        settings.shadowPx > 16)
        throw std::runtime_error("tallness must lie in 0.5..3 and shadow_px in 0..16");
    return settings;
}

FontSettings LoadFontSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ParseFontSettings(text.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

char32_t Cp1252ToUnicode(unsigned code) {
    // 0x80..0x9f differ from Latin-1; the zeros are unassigned.
    static constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // For example 0x80 gives U+20AC, the euro sign, while 0x81 gives 0.
    if (code >= 0x80 && code <= 0x9f) return kHigh[code - 0x80];
    if (code < 0x20 || code == 0x7f || code > 0xff) return 0;
    return static_cast<char32_t>(code);
}

}  // namespace gw::assetgen
