// The text source of one game font (assets/fonts/*.font): which face to
// rasterise, at what size, how large it prints, and which codes it covers.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gw::assetgen {

struct FontSettings {
    std::string output;             // game path, e.g. "data/_fontg/DS CenturyCapitals.wid"
    std::string face;               // font file to rasterise
    int emPx = 0;                   // em size in atlas pixels
    float cellUnits = 0;            // advance of '0' in game units at print scale 1
    float tallness = 1;             // glyph height over the face's own, in the same cell width
    int shadowPx = 0;               // drop shadow offset down-right, in atlas pixels (0: none)
    std::vector<unsigned> codes;    // Windows-1252 codes, ascending, no repeats
    std::vector<unsigned> tabular;  // codes that share the widest advance among them
};

// One "key value..." line per setting; '#' starts a comment. Throws
// std::runtime_error naming the line on anything unknown or missing.
FontSettings ParseFontSettings(std::string_view text);
FontSettings LoadFontSettings(const std::filesystem::path& file);

// The Unicode character of a Windows-1252 code; 0 where the code page has none.
char32_t Cp1252ToUnicode(unsigned code);

}  // namespace gw::assetgen
