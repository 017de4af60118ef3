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
    std::vector<std::uint8_t> rgba;  // white ink, its shadow black
};

struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FreeType(const FontSettings& settings) {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType failed to start");
        if (FT_New_Face(library, settings.face.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot open font " + settings.face + " (install its Debian package)");
        // A tall face keeps the cell's width and grows in height only.
        const auto height = static_cast<FT_UInt>(std::lround(settings.emPx * settings.tallness));
        if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(settings.emPx), height) != 0)
            throw std::runtime_error("cannot size font " + settings.face);
    }
    ~FreeType() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
};

// The ink as white on alpha, over a soft black copy of itself moved down and
// right by shadowPx: the shadow keeps small red letters apart from a busy
// panel. Drawn glyph by glyph, a shadow to the right only ever falls under
// the next letter, never over the last one's ink.
void PaintInk(Rendered& r, const std::vector<std::uint8_t>& coverage, int shadowPx) {
    const int w = r.width, h = r.height;
    const int grow = shadowPx > 0 ? shadowPx + 1 : 0;
    r.width = w + grow;
    r.height = h + grow;
    r.rgba.assign(static_cast<std::size_t>(r.width) * r.height * 4, 0);
    const auto ink = [&](int x, int y) -> float {
        return x >= 0 && y >= 0 && x < w && y < h ? coverage[static_cast<std::size_t>(y) * w + x] / 255.0f
                                                  : 0;
    };
    constexpr float kShadowOpacity = 0.85f;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const float fill = ink(x, y);
            float shadow = 0;
            if (shadowPx > 0)  // the ink one pixel bolder, for a soft edge
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        shadow = std::max(shadow, ink(x - shadowPx + dx, y - shadowPx + dy));
            shadow *= kShadowOpacity;
            const float alpha = fill + shadow * (1 - fill);
            std::uint8_t* p = &r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(alpha > 0 ? 255 * fill / alpha : 255));
            p[3] = static_cast<std::uint8_t>(std::lround(255 * alpha));
        }
}

// Unhinted outlines: the game scales glyphs freely, so hinting to this pixel
// grid would only distort them.
Rendered Render(FT_Face face, unsigned code, int shadowPx) {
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
    if (r.width == 0 || r.height == 0) return r;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            coverage[static_cast<std::size_t>(y) * r.width + x] = bm.buffer[y * bm.pitch + x];
    PaintInk(r, coverage, shadowPx);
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
    for (unsigned code : settings.codes) glyphs.push_back(Render(ft.face, code, settings.shadowPx));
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
                const std::size_t to =
                    (static_cast<std::size_t>(at.second + gy) * atlasWidth + at.first + gx) * 4;
                const std::size_t from = (static_cast<std::size_t>(gy) * g->width + gx) * 4;
                std::copy_n(&g->rgba[from], 4, &atlas.rgba[to]);
            }
    font.png = EncodePng(atlas);
    return out;
}

}  // namespace gw::assetgen
