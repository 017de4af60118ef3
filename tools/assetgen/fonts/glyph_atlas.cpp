#include "fonts/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "common/encode.h"

namespace gw::assetgen {
namespace {

// Empty space around every glyph, so that filtering never picks up a neighbour.
constexpr int kPad = 2;

struct Rendered {
    unsigned code = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;  // pen to bitmap left; baseline to bitmap top (up)
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FreeType(const FontSettings& settings) {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType failed to start");
        if (FT_New_Face(library, settings.face.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot open font " + settings.face + " (install its Debian package)");
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(settings.emPx)) != 0)
            throw std::runtime_error("cannot size font " + settings.face);
    }
    ~FreeType() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
};

// Unhinted outlines: the game scales glyphs freely, so hinting to this pixel
// grid would only distort them.
Rendered Render(FT_Face face, unsigned code) {
    Rendered r;
    r.code = code;
    char32_t ch = Cp1252ToUnicode(code);
    FT_UInt index = ch ? FT_Get_Char_Index(face, ch) : 0;
    if (index == 0) return r;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return r;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    r.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
    r.width = static_cast<int>(bm.width);
    r.height = static_cast<int>(bm.rows);
    r.left = slot->bitmap_left;
    r.top = slot->bitmap_top;
    r.coverage.resize(static_cast<std::size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            r.coverage[static_cast<std::size_t>(y) * r.width + x] = bm.buffer[y * bm.pitch + x];
    return r;
}

// Tabular figures: the listed codes take the widest advance among them and
// stand centred in it.
void MakeTabular(std::vector<Rendered>& glyphs, const std::vector<unsigned>& tabular) {
    int widest = 0;
    for (const auto& g : glyphs)
        if (std::binary_search(tabular.begin(), tabular.end(), g.code)) widest = std::max(widest, g.advance);
    for (auto& g : glyphs)
        if (std::binary_search(tabular.begin(), tabular.end(), g.code) && g.advance > 0) {
            g.left += (widest - g.advance) / 2;
            g.advance = widest;
        }
}

const Rendered* Find(const std::vector<Rendered>& glyphs, unsigned code) {
    for (const auto& g : glyphs)
        if (g.code == code && g.advance > 0) return &g;
    return nullptr;
}

}  // namespace

BuiltFont BuildFont(const FontSettings& settings) {
    FreeType ft(settings);
    std::vector<Rendered> glyphs;
    for (unsigned code : settings.codes) glyphs.push_back(Render(ft.face, code));
    MakeTabular(glyphs, settings.tabular);

    const Rendered* zero = Find(glyphs, '0');
    if (!zero) throw std::runtime_error(settings.output + ": the font source must cover the digit 0");
    const Rendered* capital = Find(glyphs, 'H');
    const int capHeight = capital ? capital->top : zero->top;

    BuiltFont out;
    FontFile& font = out.font;
    const auto& metrics = ft.face->size->metrics;
    font.lineHeightPx = static_cast<float>(std::lround((metrics.ascender - metrics.descender) / 64.0));
    // The baseline sits so that capitals stand centred in the line box: the
    // print position is the box's vertical centre, so a text is centred there.
    font.baselinePx = std::round(font.lineHeightPx / 2 + capHeight / 2.0f);
    font.unitsPerPx = settings.cellUnits / static_cast<float>(zero->advance);
    font.firstCode = static_cast<std::uint16_t>(settings.codes.front());
    const unsigned count = settings.codes.back() - settings.codes.front() + 1;
    font.glyphs.assign(count, FontGlyph{});

    // Shelf packing in code order keeps the atlas the same from run to run.
    const int atlasWidth = glyphs.size() > 32 ? 1024 : 256;
    int x = kPad, y = kPad, shelf = 0;
    std::vector<std::pair<const Rendered*, std::pair<int, int>>> placed;
    for (const auto& g : glyphs) {
        FontGlyph& fg = font.glyphs[g.code - font.firstCode];
        fg.advance = static_cast<std::int16_t>(g.advance);
        if (g.width == 0 || g.height == 0) continue;
        if (x + g.width + kPad > atlasWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        fg.x = static_cast<std::uint16_t>(x);
        fg.y = static_cast<std::uint16_t>(y);
        fg.w = static_cast<std::uint16_t>(g.width);
        fg.h = static_cast<std::uint16_t>(g.height);
        fg.offsetX = static_cast<std::int16_t>(g.left);
        fg.offsetY = static_cast<std::int16_t>(font.baselinePx - g.top);
        placed.push_back({&g, {x, y}});
        x += g.width + kPad;
        shelf = std::max(shelf, g.height);
    }
    const int atlasHeight = y + shelf + kPad;

    PictureRecord& atlas = out.atlas;
    atlas.label = settings.output.substr(settings.output.rfind('/') + 1) + " atlas";
    atlas.width = atlasWidth;
    atlas.height = atlasHeight;
    atlas.rgba.assign(static_cast<std::size_t>(atlasWidth) * atlasHeight * 4, 0);
    for (const auto& [g, at] : placed)
        for (int gy = 0; gy < g->height; ++gy)
            for (int gx = 0; gx < g->width; ++gx) {
                std::size_t p = (static_cast<std::size_t>(at.second + gy) * atlasWidth + at.first + gx) * 4;
                atlas.rgba[p] = atlas.rgba[p + 1] = atlas.rgba[p + 2] = 255;
                atlas.rgba[p + 3] = g->coverage[static_cast<std::size_t>(gy) * g->width + gx];
            }
    font.png = EncodePng(atlas);
    return out;
}

}  // namespace gw::assetgen
