// "data/particle_clot.dds": a soft white blob the particle settings colour.
#include <cmath>

#include "actors/actor_files.h"

namespace gw::assetgen {
namespace {

constexpr int kSize = 64;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void BuildParticleClot(AssetSet& set) {
    // Uncompressed 32-bit DDS: the 128-byte header, then BGRA rows top-down.
    constexpr std::uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
    constexpr std::uint32_t kAlphaPixels = 0x1, kRgb = 0x40, kTexture = 0x1000;
    std::vector<std::uint8_t> out;
    out.reserve(128 + kSize * kSize * 4);
    for (char c : {'D', 'D', 'S', ' '}) out.push_back(static_cast<std::uint8_t>(c));
    PutU32(out, 124);
    PutU32(out, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    PutU32(out, kSize);      // height
    PutU32(out, kSize);      // width
    PutU32(out, kSize * 4);  // pitch
    PutU32(out, 0);          // depth
    PutU32(out, 0);          // mipmap count: none
    for (int i = 0; i < 11; ++i) PutU32(out, 0);
    PutU32(out, 32);  // pixel format size
    PutU32(out, kRgb | kAlphaPixels);
    PutU32(out, 0);  // no FourCC
    PutU32(out, 32);
    PutU32(out, 0x00ff0000);
    PutU32(out, 0x0000ff00);
    PutU32(out, 0x000000ff);
    PutU32(out, 0xff000000);
    PutU32(out, kTexture);
    for (int i = 0; i < 4; ++i) PutU32(out, 0);  // caps2..4, reserved

    // White everywhere; the alpha falls off smoothly to nothing at the rim.
    PictureRecord picture{"particle_clot.dds", kSize, kSize, {}};
    const double centre = (kSize - 1) / 2.0, radius = kSize / 2.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x - centre, y - centre) / radius;
            const double falloff = d >= 1 ? 0 : std::pow(1 - d * d, 2.2);
            const auto alpha = static_cast<std::uint8_t>(std::lround(255 * falloff));
            out.insert(out.end(), {255, 255, 255, alpha});
            picture.rgba.insert(picture.rgba.end(), {255, 255, 255, alpha});
        }
    set.files.push_back({"data/particle_clot.dds", std::move(out)});
    set.pictures.push_back(std::move(picture));
}

}  // namespace gw::assetgen
