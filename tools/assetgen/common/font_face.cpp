#include "common/font_face.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

namespace gw::assetgen {
namespace {

// cairo may keep the face alive in its caches after we let go of it, so the
// FreeType face and its library go when cairo drops its last reference.
struct FreeTypeOwner {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FreeTypeOwner() = default;
    FreeTypeOwner(const FreeTypeOwner&) = delete;
    FreeTypeOwner& operator=(const FreeTypeOwner&) = delete;
    ~FreeTypeOwner() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

void ReleaseFreeType(void* data) {
    std::unique_ptr<FreeTypeOwner> owner(static_cast<FreeTypeOwner*>(data));
}

const cairo_user_data_key_t kOwnerKey{};

}  // namespace

FontFace::FontFace(const std::string& path) {
    auto owner = std::make_unique<FreeTypeOwner>();
    if (FT_Init_FreeType(&owner->library) != 0) throw std::runtime_error("FreeType failed to start");
    if (FT_New_Face(owner->library, path.c_str(), 0, &owner->face) != 0)
        throw std::runtime_error("cannot open font " + path);
    face_ = cairo_ft_font_face_create_for_ft_face(owner->face, 0);
    if (cairo_font_face_set_user_data(face_, &kOwnerKey, owner.get(), ReleaseFreeType) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face_);
        throw std::runtime_error("cairo could not take font " + path);
    }
    owner.release();
}

FontFace::~FontFace() {
    cairo_font_face_destroy(face_);
}

}  // namespace gw::assetgen
