// The game's 800 x 600 picture in a window or screen of any size: as large as
// it fits with its aspect kept, centred, black bars filling the rest.
#pragma once

namespace gw {

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// In the output's own units (pixels for drawing, window points for the mouse).
PictureRect Letterbox(int outputWidth, int outputHeight);

// Drawn at 1x, 2x, 3x ...: every game pixel a whole square of output pixels,
// so sampling the nearest one keeps the picture sharp.
bool WholeMultiple(const PictureRect& picture);

// A point of the output as a fraction of the picture: 0..1 inside it.
inline float PictureFractionX(const PictureRect& p, float x) {
    return (x - p.x) / static_cast<float>(p.width);
}
inline float PictureFractionY(const PictureRect& p, float y) {
    return (y - p.y) / static_cast<float>(p.height);
}

}  // namespace gw
