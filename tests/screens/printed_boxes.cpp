/*
 * Walks the printed texts and the frame's glyph quads side by side, with one position in the quads
 * shared by all texts. For each text FontOf looks ahead from that position to find the font, then
 * one quad is taken for each inked character and joined into the box. Texts must come in the order
 * their quads were drawn, and a text without a font or a quad left over throws.
 */
#include "tests/screens/printed_boxes.h"

#include <algorithm>
#include <stdexcept>

namespace gw::test {

namespace {

// Glyphs without area have no quad. FontOf and the box loop must skip the same characters, or the
// position would drift.
bool Inked(const FontGlyph* g) {
    return g && g->w > 0 && g->h > 0;
}

bool SameRect(const FontGlyph& g, const QuadDraw& q) {
    return g.x == q.srcX && g.y == q.srcY && g.w == q.srcW && g.h == q.srcH;
}

// The font whose glyphs the quads from `at` on are, for this text; its
// index, or fonts.size() for none.
std::size_t FontOf(const std::string& text, const std::vector<QuadDraw>& quads, std::size_t at,
                   const std::vector<const FontFile*>& fonts) {
    // The first font that fits wins, so a text of spaces alone gets font 0 and uses no quads.
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        const FontFile* font = fonts[f];
        std::size_t q = at;
        bool fits = true;
        for (unsigned char c : text) {
            const FontGlyph* g = font->glyph(c);
            if (!Inked(g)) continue;
            if (q >= quads.size() || !SameRect(*g, quads[q])) {
                fits = false;
                break;
            }
            ++q;
        }
        if (fits) return f;
    }
    return fonts.size();
}

}  // namespace

std::vector<PrintedBox> MatchPrintedBoxes(const std::vector<std::string>& texts,
                                          const std::vector<QuadDraw>& glyphQuads,
                                          const std::vector<const FontFile*>& fonts) {
    std::vector<PrintedBox> boxes;
    std::size_t at = 0;
    for (const std::string& text : texts) {
        const std::size_t index = FontOf(text, glyphQuads, at, fonts);
        if (index == fonts.size())
            throw std::runtime_error("no font draws \"" + text + "\" as the frame shows it");
        const FontFile* font = fonts[index];
        PrintedBox box;
        box.text = text;
        box.font = index;
        box.inkless = true;
        for (unsigned char c : text) {
            if (!Inked(font->glyph(c))) continue;
            // Stays in range because FontOf has already matched a quad to each inked character of
            // this text.
            const QuadDraw& q = glyphQuads[at++];
            const PixelRect r{q.x, q.y, q.x + q.w, q.y + q.h};
            if (box.inkless) {
                // The first quad replaces the zero rectangle, which would otherwise stretch the
                // box to the screen's corner.
                box.ink = r;
                // A capital's top stands this far above the baseline in the
                // atlas (its shadow hangs below); then atlas pixels to screen
                // pixels by the quad's own scaling.
                const FontGlyph* capital = Inked(font->glyph('H')) ? font->glyph('H') : font->glyph('0');
                // With a baseline at 20, an offset of 4 and a glyph 24 high drawn 48 high, this
                // gives 16 * 48 / 24 = 32.
                box.capitalPx = (font->baselinePx - capital->offsetY) * q.h / static_cast<float>(q.srcH);
                box.inkless = false;
            }
            box.ink.left = std::min(box.ink.left, r.left);
            box.ink.top = std::min(box.ink.top, r.top);
            box.ink.right = std::max(box.ink.right, r.right);
            box.ink.bottom = std::max(box.ink.bottom, r.bottom);
        }
        boxes.push_back(std::move(box));
    }
    if (at != glyphQuads.size()) throw std::runtime_error("the frame drew glyphs of no printed text");
    return boxes;
}

}  // namespace gw::test
