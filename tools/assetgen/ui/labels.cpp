/*
 * Turns "key = text" lines into an ordered list of pairs and looks texts up in it by linear scan.
 * Load reads the whole file and hands it to Parse. A repeated key is kept, not overwritten, so one
 * key can carry several texts.
 */
#include "ui/labels.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gw::assetgen::ui {
namespace {

// Carriage return counts as blank because Load opens the file in binary mode, where a CRLF line
// keeps its \r.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

Labels Labels::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

Labels Labels::Parse(const std::string& text) {
    Labels labels;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // The first = splits, so "a = b = c" gives key "a" and text "b = c". An empty text is
        // accepted, an empty key is not.
        const auto eq = trimmed.find('=');
        if (eq == std::string::npos || Trim(trimmed.substr(0, eq)).empty())
            throw std::runtime_error("labels line " + std::to_string(number) + ": expected key = text");
        labels.entries_.emplace_back(Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1)));
    }
    return labels;
}

// The reference points into entries_, so it must not outlive this object.
const std::string& Labels::Get(const std::string& key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return v;
    throw std::runtime_error("labels: no text for " + key);
}

std::vector<std::string> Labels::All(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& [k, v] : entries_)
        if (k == key) out.push_back(v);
    if (out.empty()) throw std::runtime_error("labels: no text for " + key);
    return out;
}

// Empty fields are kept: "a||b" gives three parts and an empty text gives one, so the result has
// at least one element.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = text.find('|', start);
        out.push_back(Trim(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

}  // namespace gw::assetgen::ui
