/*
 * Readies both sides of one benchmarked frame and checks that they match. The constructor runs
 * Prepare, which plays the game to the frame, compares its fingerprint with the generated code's,
 * makes the bare renderer's textures, draws each side once and compares the pictures. The first
 * check that fails returns its message and leaves the later steps undone.
 */
#include "bench/frame/frame_case.h"

#include <cstdlib>

namespace gw::bench {

FrameCase::FrameCase(const std::filesystem::path& gameDir, const GeneratedFrame& generated)
    : generated_(generated), play_(gameDir, generated.seed, SurfaceDevices) {
    error_ = Prepare();
}

std::string FrameCase::Prepare() {
    const std::string name = generated_.name;
    if (!play_.Open() || !bare_.Ok()) return name + ": no software renderer";
    FrameChoice choice{generated_.type, generated_.level, generated_.seed, generated_.frame};
    if (!PlayTo(play_, choice)) return name + ": the level stopped playing before the frame";
    // Drawn again, the held frame must still be the one the code was made from.
    play_.Device().recording = true;
    // Recording is on for this render alone, so the draws that follow pass straight through to the
    // inner device.
    play_.engine().iRender();
    play_.Device().recording = false;
    if (Fingerprint(play_.Device().LastFrame()) != generated_.fingerprint)
        return name +
               ": the game no longer draws the frame the code was generated from (build frame_generate "
               "again)";
    if (!bare_.MakeTextures(play_.Device().Textures(), generated_.textureSlots))
        return name + ": cannot make the textures for the bare program";
    // Needs the textures made above, and must precede the first bare draw, which would otherwise
    // start from different texture state than later ones.
    generated_.prepare(bare_.Textures());
    DrawEngine();
    DrawBare();
    ImageRGBA engine, bare;
    if (!play_.engine().ReadFrame(engine) || !bare_.ReadFrame(bare))
        return name + ": cannot read a picture back";
    diff_ = Compare(engine, bare, kChannelTolerance);
    if (diff_.pixelsOver > 0)
        return name + ": the pictures differ: " + std::to_string(diff_.pixelsOver) + " pixels by more than " +
               std::to_string(kChannelTolerance) + ", up to " + std::to_string(diff_.maxChannel);
    return {};
}

PictureDiff Compare(const ImageRGBA& a, const ImageRGBA& b, int tolerance) {
    PictureDiff d;
    // The loop below uses one offset for both buffers, so pictures of different shape must not
    // reach it.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        d.maxChannel = 255;
        d.pixelsOver = d.pixelsApart = long(a.width) * a.height;
        return d;
    }
    for (std::size_t p = 0; p < a.pixels.size(); p += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.pixels[p + c]) - int(b.pixels[p + c])));
        // With a tolerance of 2, channels of 100 and 102 count the pixel as apart only; 100 and
        // 103 count it as over too.
        d.maxChannel = std::max(d.maxChannel, worst);
        if (worst > 0) ++d.pixelsApart;
        if (worst > tolerance) ++d.pixelsOver;
    }
    return d;
}

}  // namespace gw::bench
