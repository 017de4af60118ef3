// One benchmarked frame: the game played to it and holding it (the engine's
// side), and the bare renderer with the same textures for the generated
// program (the floor's side); both proven to draw the same picture.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "bench/frame/bare_renderer.h"
#include "bench/frame/generated_frame.h"
#include "bench/frame/level_play.h"

namespace gw::bench {

// How far the two pictures are apart.
struct PictureDiff {
    int maxChannel = 0;    // the largest difference of one channel
    long pixelsOver = 0;   // pixels with a channel apart by more than the tolerance
    long pixelsApart = 0;  // pixels that differ at all
};

inline constexpr int kChannelTolerance = 2;  // SDL's SIMD and C blends differ by 1..2

class FrameCase {
public:
    FrameCase(const std::filesystem::path& gameDir, const GeneratedFrame& generated);

    // Empty when both sides are ready and draw the same picture; otherwise why not.
    const std::string& Error() const { return error_; }
    const PictureDiff& Diff() const { return diff_; }
    const GeneratedFrame& Generated() const { return generated_; }
    int QuadsDrawn() { return play_.engine().GetStats().quadsDrawn; }

    void DrawEngine() { play_.engine().iRender(); }
    void DrawBare() { generated_.draw(bare_.Renderer(), bare_.Textures()); }

private:
    std::string Prepare();

    const GeneratedFrame& generated_;
    LevelPlay play_;
    BareRenderer bare_;
    PictureDiff diff_;
    std::string error_;
};

PictureDiff Compare(const ImageRGBA& a, const ImageRGBA& b, int tolerance);

}  // namespace gw::bench
