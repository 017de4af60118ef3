// The game's bitmap font file (".wid"): glyph metrics followed by the glyph
// atlas as an embedded PNG. Written by tools/assetgen, read by the engine.
//
// Layout, little-endian:
//   char[8]  magic "GWFONT1\0"
//   f32      lineHeightPx   height of one text line in atlas pixels
//   f32      unitsPerPx     game units per atlas pixel when printed at scale 1
//   f32      baselinePx     baseline, in atlas pixels below the line's top
//   u16      firstCode      first 8-bit (Windows-1252) character code covered
//   u16      glyphCount     codes firstCode .. firstCode + glyphCount - 1
//   glyphCount x FontGlyph  (7 x i16/u16, 14 bytes each, see below)
//   u32      pngSize
//   u8[pngSize]             the atlas, an RGBA PNG (white glyphs on alpha)
//
// Printing (iPrint): the position is the left end of the line, at the
// vertical centre of the line box; a glyph is drawn at its atlas size times
// unitsPerPx * scale; after each glyph the pen advances by its advance plus
// factor * scale.x game units (the factor is iPrint's fourth argument).
// iPrintCentered centres the line's width on the position instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gw {

inline constexpr char kFontMagic[8] = {'G', 'W', 'F', 'O', 'N', 'T', '1', '\0'};

struct FontGlyph {
    std::uint16_t x = 0, y = 0;  // atlas rectangle
    std::uint16_t w = 0, h = 0;
    std::int16_t offsetX = 0;  // from the pen to the rectangle's left edge
    std::int16_t offsetY = 0;  // from the line's top to the rectangle's top
    std::int16_t advance = 0;  // pen advance in atlas pixels
};

struct FontFile {
    float lineHeightPx = 0;
    float unitsPerPx = 0;
    float baselinePx = 0;
    std::uint16_t firstCode = 0;
    std::vector<FontGlyph> glyphs;
    std::vector<std::uint8_t> png;

    const FontGlyph* glyph(unsigned char code) const {
        if (code < firstCode || std::size_t(code - firstCode) >= glyphs.size()) return nullptr;
        return &glyphs[code - firstCode];
    }
};

// Returns nothing for bytes that are not a whole, consistent font file.
std::optional<FontFile> ParseFontFile(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> SerializeFontFile(const FontFile& font);

// One glyph of a laid-out line, in game units (x right, y up).
struct GlyphQuad {
    const FontGlyph* glyph;
    float left, top, width, height;
};

// Lays out one line as iPrint draws it; centred = iPrintCentered.
// Returns the line's width in game units. quads may be null.
float LayoutText(const FontFile& font, std::string_view text, float x, float y, float scaleX, float scaleY,
                 float factor, bool centred, std::vector<GlyphQuad>* quads);

}  // namespace gw
