/*
 * Sets up plain SDL drawing into an 800 x 600 surface in memory, with no window. The constructor
 * makes the surface and its software renderer, MakeTextures then fills a table indexed by texture
 * id, and ReadFrame copies the picture out.
 */
#include "bench/frame/bare_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace gw::bench {

namespace {

constexpr int kWidth = 800, kHeight = 600;

// Returns a surface the caller must free, or null on failure.
SDL_Surface* Decode(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return converted;
}

SDL_Surface* FromPixels(const ImageRGBA& image) {
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A bytes, so rows can be
    // copied unchanged.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    // Copied row by row because the surface's pitch may be wider than width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    &image.pixels[std::size_t(y) * image.width * 4], std::size_t(image.width) * 4);
    return s;
}

}  // namespace

BareRenderer::BareRenderer() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

BareRenderer::~BareRenderer() {
    // Textures go before the renderer that owns them, and the renderer before the surface it draws
    // into.
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool BareRenderer::MakeTextures(const std::map<int, TextureSource>& sources, int slots) {
    textures_.assign(static_cast<std::size_t>(slots), nullptr);
    for (const auto& [id, source] : sources) {
        if (id >= slots) continue;
        const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&source.data);
        SDL_Surface* s = bytes ? Decode(*bytes) : FromPixels(std::get<ImageRGBA>(source.data));
        // On failure the textures made so far stay in the table for the destructor.
        if (!s) return false;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        // The texture has its own copy of the pixels, so the surface is freed whether or not
        // creation worked.
        SDL_FreeSurface(s);
        if (!t) return false;
        SDL_SetTextureScaleMode(t, source.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures_[static_cast<std::size_t>(id)] = t;
    }
    return true;
}

bool BareRenderer::ReadFrame(ImageRGBA& out) const {
    out.width = kWidth;
    out.height = kHeight;
    out.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    const SDL_Rect all{0, 0, kWidth, kHeight};
    return SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), kWidth * 4) ==
           0;
}

}  // namespace gw::bench
