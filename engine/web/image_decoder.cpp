/*
 * Turns PNG or JPEG bytes into packed RGBA through stb_image, whose implementation is compiled
 * into this source; a failed decode gives no image.
 */
#include "engine/web/image_decoder.h"

#include <climits>
#include <cstring>
#include <memory>

// Only the formats the game's files use, from memory; no file access.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace gw {

std::optional<ImageRGBA> DecodeImage(std::span<const std::uint8_t> encoded) {
    // stb_image takes the length as an int, so a larger size must not reach the cast.
    if (encoded.empty() || encoded.size() > INT_MAX) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the source's channels, and the deleter frees the pixels on
    // every return.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!pixels || w <= 0 || h <= 0) return std::nullopt;
    ImageRGBA image;
    image.width = w;
    image.height = h;
    image.pixels.resize(std::size_t(w) * h * 4);
    std::memcpy(image.pixels.data(), pixels.get(), image.pixels.size());
    return image;
}

}  // namespace gw
