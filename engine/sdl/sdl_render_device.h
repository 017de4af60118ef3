// Draws the game's quads with SDL_Renderer into an 800 x 600 picture: in a
// window (scaled once, letterboxed) or into a memory surface (screenshots,
// no display needed).
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/devices.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace gw {

class SdlRenderDevice final : public RenderDevice {
public:
    // Nothing when the window has no usable renderer. framesPerSecond is the
    // game's own pacing, which vsync must not slow; glRenderer is GL_RENDERER
    // of the OpenGL SDL would use ("" when none or unknown).
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, int framesPerSecond,
                                                      std::string_view glRenderer);
    static std::unique_ptr<SdlRenderDevice> ForSurface();
    ~SdlRenderDevice() override;

    std::optional<DeviceTexture> LoadTexture(std::span<const std::uint8_t> encoded, bool smooth) override;
    std::optional<DeviceTexture> CreateTexture(const ImageRGBA& image) override;
    void DestroyTexture(int id) override;
    void BeginFrame() override;
    void Draw(const QuadDraw& quad) override;
    void ApplyLight(float lightR, float lightG, float lightB) override;
    void EndFrame() override;
    void Wipe(float r, float g, float b) override;
    bool ReadFrame(ImageRGBA& out) override;

private:
    SdlRenderDevice() = default;
    std::optional<DeviceTexture> AddTexture(SDL_Surface* surface, bool smooth);

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint8_t alpha = 255, r = 255, g = 255, b = 255;
    };
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // surface mode only
    SDL_Texture* target_ = nullptr;   // window mode only
    bool targetSharp_ = false, targetModeSet_ = false;
    std::map<int, Texture> textures_;
    int nextId_ = 1;
};

}  // namespace gw
