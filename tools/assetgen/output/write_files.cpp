/*
 * Checks a set of relative asset paths and then writes the files below a root folder. Writing
 * starts with a check of the whole list, so a bad or clashing path throws before anything on disk
 * changes. The first failed write also throws, and the files written before it stay.
 */
#include "output/write_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <stdexcept>

namespace gw::assetgen {

std::string CheckAssetPath(const std::string& path) {
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "absolute path";
    if (path.find('\\') != std::string::npos) return "backslash in path";
    std::size_t start = 0;
    // The <= matters: for "a/" the second pass starts at 2, the path's length, and finds the empty
    // last part. Without a further slash, start ends at size + 1 and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty()) return "empty path component";
        if (part == "." || part == "..") return "relative component '" + part + "'";
        start = end + 1;
    }
    return {};
}

void CheckAssetPaths(const std::vector<AssetFile>& files) {
    // "Art/A.png" and "art/a.png" share one key; the stored spelling lets the message name both.
    std::map<std::string, std::string> seen;  // lower-case -> as given
    for (const AssetFile& file : files) {
        if (std::string why = CheckAssetPath(file.path); !why.empty())
            throw std::runtime_error("bad asset path '" + file.path + "': " + why);
        std::string key = file.path;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        auto [it, added] = seen.emplace(key, file.path);
        if (!added)
            throw std::runtime_error("asset path '" + file.path + "' clashes with '" + it->second + "'");
    }
}

std::uint64_t WriteAssetFiles(const std::vector<AssetFile>& files, const std::filesystem::path& root) {
    CheckAssetPaths(files);
    std::uint64_t total = 0;
    for (const AssetFile& file : files) {
        const std::filesystem::path target = root / std::filesystem::path(file.path);
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + target.string());
        // Counts content bytes, so an empty file is created but adds nothing.
        total += file.bytes.size();
    }
    return total;
}

}  // namespace gw::assetgen
