/*
 * Reads and writes the bitmap font file and lays out single lines of text with it. ParseFontFile
 * and SerializeFontFile must handle the fields in the same order and widths, as the format carries
 * no field tags. LayoutText first measures the line, which centring needs, and then places glyphs
 * if a list is given.
 */
#include "engine/core/font_format.h"

#include <cmath>

#include "engine/core/byte_io.h"

namespace gw {

std::optional<FontFile> ParseFontFile(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    auto magic = in.take(8);
    // ok() is tested first because a failed take has no 8 bytes to compare.
    if (!in.ok() || std::memcmp(magic.data(), kFontMagic, 8) != 0) return std::nullopt;
    FontFile font;
    font.lineHeightPx = in.f32();
    font.unitsPerPx = in.f32();
    font.baselinePx = in.f32();
    font.firstCode = in.u16();
    std::uint16_t count = in.u16();
    // The ranges are written as negated comparisons so that a NaN is refused too. The codes must
    // fit in 8 bits: first code 32 with 224 glyphs ends at 256 and passes.
    if (!in.ok() || !(font.lineHeightPx > 0 && font.lineHeightPx < 4096) ||
        !(font.unitsPerPx > 0 && font.unitsPerPx < 100) || font.firstCode + count > 256)
        return std::nullopt;
    font.glyphs.resize(count);
    // A file cut short here yields zeros; the ok() test after the PNG catches it.
    for (auto& g : font.glyphs) {
        g.x = in.u16();
        g.y = in.u16();
        g.w = in.u16();
        g.h = in.u16();
        g.offsetX = in.i16();
        g.offsetY = in.i16();
        g.advance = in.i16();
    }
    std::uint32_t pngSize = in.u32();
    auto png = in.take(pngSize);
    if (!in.ok() || pngSize == 0) return std::nullopt;
    font.png.assign(png.begin(), png.end());
    return font;
}

std::vector<std::uint8_t> SerializeFontFile(const FontFile& font) {
    ByteWriter out;
    out.append(std::span(reinterpret_cast<const std::uint8_t*>(kFontMagic), 8));
    out.f32(font.lineHeightPx);
    out.f32(font.unitsPerPx);
    out.f32(font.baselinePx);
    out.u16(font.firstCode);
    out.u16(static_cast<std::uint16_t>(font.glyphs.size()));
    for (const auto& g : font.glyphs) {
        out.u16(g.x);
        out.u16(g.y);
        out.u16(g.w);
        out.u16(g.h);
        out.i16(g.offsetX);
        out.i16(g.offsetY);
        out.i16(g.advance);
    }
    out.u32(static_cast<std::uint32_t>(font.png.size()));
    out.append(font.png);
    return std::move(out.bytes());
}

float LayoutText(const FontFile& font, std::string_view text, float x, float y, float scaleX, float scaleY,
                 float factor, bool centred, std::vector<GlyphQuad>* quads) {
    const float ux = font.unitsPerPx * scaleX;
    const float uy = font.unitsPerPx * scaleY;
    const float spacing = factor * scaleX;
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const FontGlyph* g = font.glyph(static_cast<unsigned char>(text[i]));
        if (g) width += g->advance * ux;
        // The gap falls between characters: three characters add two gaps.
        if (i + 1 < text.size()) width += spacing;
    }
    if (!quads) return width;
    float pen = centred ? x - width / 2 : x;
    // y is the middle of the line and y points up, so the top is half a line height above.
    const float lineTop = y + font.lineHeightPx * uy / 2;
    for (char c : text) {
        const FontGlyph* g = font.glyph(static_cast<unsigned char>(c));
        if (!g) continue;
        // A glyph with no area, such as a space may be, adds no quad but still moves the pen.
        if (g->w > 0 && g->h > 0)
            quads->push_back({g, pen + g->offsetX * ux, lineTop - g->offsetY * uy, g->w * ux, g->h * uy});
        pen += g->advance * ux + spacing;
    }
    return width;
}

}  // namespace gw
