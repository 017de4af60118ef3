// The words drawn into the interface pictures, read from assets/ui/labels.txt.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gw::assetgen::ui {

class Labels {
public:
    // Throws when the file cannot be read or a line has no "=".
    static Labels Load(const std::filesystem::path& file);
    static Labels Parse(const std::string& text);

    // The first text of the key; throws when the key is missing.
    const std::string& Get(const std::string& key) const;
    // Every text of the key, in file order; throws when there is none.
    std::vector<std::string> All(const std::string& key) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Splits "a | b | c" into trimmed parts.
std::vector<std::string> SplitFields(const std::string& text);

}  // namespace gw::assetgen::ui
