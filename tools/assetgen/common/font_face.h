// A font file loaded through FreeType for drawing labels with cairo.
#pragma once

#include <cairo.h>

#include <string>

namespace gw::assetgen {

class FontFace {
public:
    // Throws when the file cannot be opened as a font.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    cairo_font_face_t* face() const { return face_; }

private:
    cairo_font_face_t* face_ = nullptr;
};

// The sans face used for plain labels in review aids.
inline constexpr const char* kReviewFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace gw::assetgen
