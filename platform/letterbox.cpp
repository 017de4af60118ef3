/*
 * Compares the two aspects by cross-multiplying integers, fills the side that limits the picture,
 * and derives the other from it.
 */
#include "platform/letterbox.h"

#include <cstdint>

namespace gw {

namespace {
// 64 bits wide, so the products below do not overflow for any int size.
constexpr std::int64_t kWidth = 800, kHeight = 600;
}

PictureRect Letterbox(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    const std::int64_t w = outputWidth, h = outputHeight;
    PictureRect p;
    if (w * kHeight <= h * kWidth) {  // narrower than 4:3: bars above and below
        p.width = outputWidth;
        p.height = static_cast<int>((w * kHeight + kWidth / 2) / kWidth);
    } else {
        // 1366 x 768: 819600 > 614400, so height is 768, width (614400 + 300) / 600 = 1024, and x
        // is 171.
        p.height = outputHeight;
        p.width = static_cast<int>((h * kWidth + kHeight / 2) / kHeight);
    }
    p.x = (outputWidth - p.width) / 2;
    p.y = (outputHeight - p.height) / 2;
    return p;
}

bool WholeMultiple(const PictureRect& p) {
    // The width test turns away the empty rectangle, whose zeros would pass the remainder tests.
    return p.width > 0 && p.width % kWidth == 0 && p.height % kHeight == 0 &&
           p.width / kWidth == p.height / kHeight;
}

}  // namespace gw
