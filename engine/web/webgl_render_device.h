// Draws the game's quads with WebGL 1, letterboxed in the page's canvas:
// straight into it when the picture fits it at its own size, or else
// into an 800 x 600 picture of its own that is then scaled once. Quads
// that share a texture go to the GPU as one batch.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/devices.h"
#include "engine/web/web_device_factory.h"
#include "platform/letterbox.h"

namespace gw {

class WebGlRenderDevice final : public RenderDevice {
public:
    // Nothing when the canvas (a CSS selector) gives no WebGL context.
    // Draws nothing while `output` says so.
    static std::unique_ptr<WebGlRenderDevice> ForCanvas(const char* canvas, const WebOutput& output);
    ~WebGlRenderDevice() override;
    WebGlRenderDevice(const WebGlRenderDevice&) = delete;
    WebGlRenderDevice& operator=(const WebGlRenderDevice&) = delete;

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
    WebGlRenderDevice(const char* canvas, const WebOutput& output) : canvas_(canvas), output_(output) {}
    bool Start();
    std::optional<DeviceTexture> AddTexture(int width, int height, const std::uint8_t* rgba, bool smooth);
    void Flush();
    void Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, float r, float g,
              float b, float a);
    void FitCanvas();
    void ShowPicture();

    struct Texture {
        unsigned name = 0;
        int width = 0, height = 0;
    };
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    const char* canvas_;
    const WebOutput& output_;
    int context_ = 0;
    unsigned program_ = 0, buffer_ = 0;
    int projection_ = -1;
    unsigned frameBuffer_ = 0, picture_ = 0, white_ = 0;
    std::map<int, Texture> textures_;
    bool straight_ = false;  // this frame goes straight into the canvas
    PictureRect shown_{};    // where the last frame's picture is in the canvas
    int canvasWidth_ = 0, canvasHeight_ = 0;
    int nextId_ = 1;
    unsigned batchTexture_ = 0;
    std::vector<Vertex> batch_;
    std::uint64_t turnsAtLastFrame_ = 0;
};

}  // namespace gw
