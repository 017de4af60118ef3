// A render device that hands every call on to a real one and, while asked
// to, writes down the frame's draw list and what each texture was made from
// (so another renderer can make the same textures).
#pragma once

#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "bench/frame/draw_list.h"
#include "engine/devices.h"

namespace gw::bench {

struct TextureSource {
    std::variant<std::vector<std::uint8_t>, ImageRGBA> data;  // encoded bytes, or pixels
    bool smooth = false;
    DeviceTexture device;
};

class RecordingRenderDevice final : public RenderDevice {
public:
    explicit RecordingRenderDevice(std::unique_ptr<RenderDevice> inner) : inner_(std::move(inner)) {}

    std::optional<DeviceTexture> LoadTexture(std::span<const std::uint8_t> encoded, bool smooth) override;
    std::optional<DeviceTexture> CreateTexture(const ImageRGBA& image) override;
    void DestroyTexture(int id) override;
    void BeginFrame() override;
    void Draw(const QuadDraw& quad) override;
    void ApplyLight(float r, float g, float b) override;
    void EndFrame() override;
    void Wipe(float r, float g, float b) override { inner_->Wipe(r, g, b); }
    bool ReadFrame(ImageRGBA& out) override { return inner_->ReadFrame(out); }

    // Frames finished while recording replace LastFrame(); otherwise every
    // call only passes through.
    bool recording = false;
    const DrawList& LastFrame() const { return last_; }
    const std::map<int, TextureSource>& Textures() const { return textures_; }

private:
    std::unique_ptr<RenderDevice> inner_;
    std::map<int, TextureSource> textures_;
    DrawList building_, last_;
};

// Opens the memory-surface devices with the render device wrapped.
class RecordingDeviceFactory final : public DeviceFactory {
public:
    explicit RecordingDeviceFactory(DeviceFactory& inner) : inner_(inner) {}
    std::optional<Devices> Open(std::int32_t window, bool fullScreen) override;

    RecordingRenderDevice* render = nullptr;  // of the engine now open

private:
    DeviceFactory& inner_;
};

}  // namespace gw::bench
