/*
 * Composes each frame from textured quads and presents it. In window mode BeginFrame directs
 * drawing to target_, Draw and ApplyLight paint there, and EndFrame scales that texture into the
 * window; in surface mode target_ is null and the same calls paint surface_ directly. Textures are
 * kept by id in textures_, each with the modulation last set on it. Wipe and ReadFrame leave the
 * window as the render target, so drawing after them needs a new BeginFrame.
 */
#include "engine/sdl/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/sdl/renderer_choice.h"
#include "platform/letterbox.h"
#include "platform/log.h"

namespace gw {

namespace {
constexpr int kWidth = 800, kHeight = 600;

// Clamps first, so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, int framesPerSecond,
                                                            std::string_view glRenderer) {
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (ChooseRenderer(asked ? asked : "", glRenderer) == RendererPick::Software) {
        // The window's surface would otherwise be shown through OpenGL too.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        // SDL honours SDL_RENDER_DRIVER here; without it, the accelerated
        // renderer first.
        d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    // Reached with no renderer in two cases: software was chosen above, or the accelerated one
    // could not be made.
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        LogLine("no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // A window on no known display, or a mode that cannot be read, counts as 0 Hz, for which
    // WantVsync answers no.
    const int refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    SDL_RenderSetVSync(d->renderer_, WantVsync(refresh, framesPerSecond) ? 1 : 0);
    d->target_ =
        SDL_CreateTexture(d->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (!d->target_) {
        LogLine("no 800 x 600 render target: %s", SDL_GetError());
        // Returning here destroys d, whose destructor releases the renderer already made.
        return nullptr;
    }
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForSurface() {
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d->surface_) return nullptr;
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) return nullptr;
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures go before the renderer that owns them.
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // In surface mode the renderer draws into this memory, so the surface is freed after it.
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of the surface and frees it whether or not the texture is made. A null surface
// is accepted, so callers can pass on a failed conversion unchecked.
std::optional<DeviceTexture> SdlRenderDevice::AddTexture(SDL_Surface* surface, bool smooth) {
    if (!surface) return std::nullopt;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The size is read before the surface is freed; Draw needs it later for whole-texture copies.
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return std::nullopt;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    int id = nextId_++;
    textures_[id] = Texture{texture, w, h};
    return DeviceTexture{id, w, h};
}

std::optional<DeviceTexture> SdlRenderDevice::LoadTexture(std::span<const std::uint8_t> encoded,
                                                          bool smooth) {
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!rw) return std::nullopt;
    // The 1 makes SDL_image close rw, also when decoding fails.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) return std::nullopt;
    // Every decoded file is brought to one 32-bit format with alpha, whatever the file held.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return AddTexture(converted, smooth);
}

std::optional<DeviceTexture> SdlRenderDevice::CreateTexture(const ImageRGBA& image) {
    // The buffer must hold exactly four bytes a pixel: a 2 x 3 image needs 24. The size_t cast
    // keeps the product from overflowing int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height * 4)
        return std::nullopt;
    // SDL names packed formats from the highest byte down, so on a little-endian machine ABGR8888
    // lies in memory as R, G, B, A, the order of the image's bytes.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return std::nullopt;
    // Copied row by row, because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    &image.pixels[std::size_t(y) * image.width * 4], std::size_t(image.width) * 4);
    return AddTexture(s, true);
}

void SdlRenderDevice::DestroyTexture(int id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderDevice::BeginFrame() {
    // EndFrame leaves the window as target, so each frame has to select the picture again.
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::Draw(const QuadDraw& q) {
    auto it = textures_.find(q.texture);
    if (it == textures_.end()) return;
    Texture& t = it->second;
    // Changing a texture's modulation is not free on the software renderer:
    // touch it only when it differs from the last draw.
    std::uint8_t a = ToByte(q.alpha), r = ToByte(q.r), g = ToByte(q.g), b = ToByte(q.b);
    // The remembered values start at 255, SDL's own default for a new texture, so a first plain
    // draw sets nothing. Bytes are compared, not floats: alpha 0.999 and 1.0 both give 255.
    if (a != t.alpha) {
        SDL_SetTextureAlphaMod(t.texture, a);
        t.alpha = a;
    }
    if (r != t.r || g != t.g || b != t.b) {
        SDL_SetTextureColorMod(t.texture, r, g, b);
        t.r = r;
        t.g = g;
        t.b = b;
    }
    SDL_Rect src{q.srcX, q.srcY, q.srcW, q.srcH};
    // A source without a positive width and height means the whole texture.
    const SDL_Rect* srcPtr = (q.srcW > 0 && q.srcH > 0) ? &src : nullptr;
    const int sw = srcPtr ? q.srcW : t.width, sh = srcPtr ? q.srcH : t.height;
    const SDL_RendererFlip flip = q.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // A picture 64 wide drawn at 64.3 is copied at 64; at 64.5 it is scaled. The position is then
    // rounded to whole pixels too.
    if (std::fabs(q.w - sw) < 0.5f && std::fabs(q.h - sh) < 0.5f) {
        // The picture has the quad's size: an unscaled copy, the cheap path.
        SDL_Rect dst{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)), sw, sh};
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer_, t.texture, srcPtr, &dst);
        else
            SDL_RenderCopyEx(renderer_, t.texture, srcPtr, &dst, 0, nullptr, flip);
        return;
    }
    // A scaled quad keeps its fractional position and size.
    SDL_FRect dst{q.x, q.y, q.w, q.h};
    SDL_RenderCopyExF(renderer_, t.texture, srcPtr, &dst, 0, nullptr, flip);
}

void SdlRenderDevice::ApplyLight(float lightR, float lightG, float lightB) {
    // Light can only darken, so full light in all three channels leaves nothing to do. If just one
    // channel is below 1, the others are clamped to 1 by ToByte.
    if (lightR >= 1 && lightG >= 1 && lightB >= 1) return;
    // MOD multiplies what is already drawn by the fill colour: light 0.5 turns a channel of 200
    // into about 100. It must therefore come after the quads it should darken, while later quads
    // stay unlit.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_, ToByte(lightR), ToByte(lightG), ToByte(lightB), 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

void SdlRenderDevice::EndFrame() {
    if (target_) {
        // A null target means the window itself; the clear below also blackens the bars around the
        // picture.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The one scaling to the window, in the output's own pixels (more
        // than the window's size on a high-DPI screen).
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const PictureRect picture = Letterbox(outW, outH);
        const bool sharp = WholeMultiple(picture);
        // The filter is set only when it changes. targetModeSet_ forces the first call, since
        // targetSharp_ starts false and would otherwise look already applied when smooth scaling
        // is wanted.
        if (sharp != targetSharp_ || !targetModeSet_) {
            SDL_SetTextureScaleMode(target_, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            targetSharp_ = sharp;
            targetModeSet_ = true;
        }
        const SDL_Rect dst{picture.x, picture.y, picture.width, picture.height};
        SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
}

// Goes past the picture: in window mode the colour fills the whole window, bars included, and is
// presented at once. The contents of target_ stay as they were.
void SdlRenderDevice::Wipe(float r, float g, float b) {
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(r), ToByte(g), ToByte(b), 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::ReadFrame(ImageRGBA& out) {
    out.width = kWidth;
    out.height = kHeight;
    out.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    // The target still holds the unscaled picture after EndFrame, so the result does not depend on
    // the window's size. In surface mode the renderer reads its own surface.
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    SDL_Rect all{0, 0, kWidth, kHeight};
    // Asks for the byte order CreateTexture takes, in rows of 800 * 4 = 3200 bytes without
    // padding.
    int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), kWidth * 4);
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    return rc == 0;
}

}  // namespace gw
