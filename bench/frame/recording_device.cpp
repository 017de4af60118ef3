/*
 * Wraps a render device so that calls reach the inner one while textures and, on request, draw
 * lists are noted on the way. Texture sources are kept whether or not recording is on, since
 * textures may be made long before the recorded frame. A list is built between BeginFrame and
 * EndFrame, so the flag should change only between frames.
 */
#include "bench/frame/recording_device.h"

namespace gw::bench {

std::optional<DeviceTexture> RecordingRenderDevice::LoadTexture(std::span<const std::uint8_t> encoded,
                                                                bool smooth) {
    auto t = inner_->LoadTexture(encoded, smooth);
    // The span does not own its bytes, so they are copied to make the texture again later.
    if (t)
        textures_[t->id] =
            TextureSource{std::vector<std::uint8_t>(encoded.begin(), encoded.end()), smooth, *t};
    return t;
}

std::optional<DeviceTexture> RecordingRenderDevice::CreateTexture(const ImageRGBA& image) {
    auto t = inner_->CreateTexture(image);
    if (t) textures_[t->id] = TextureSource{image, true, *t};
    return t;
}

void RecordingRenderDevice::DestroyTexture(int id) {
    textures_.erase(id);
    inner_->DestroyTexture(id);
}

void RecordingRenderDevice::BeginFrame() {
    if (recording) {
        building_.ops.clear();
        building_.textures.clear();
    }
    inner_->BeginFrame();
}

void RecordingRenderDevice::Draw(const QuadDraw& quad) {
    if (recording) {
        DrawOp op;
        op.quad = quad;
        building_.ops.push_back(op);
        // A quad with an unknown texture id is still recorded, but adds no size entry.
        if (auto it = textures_.find(quad.texture); it != textures_.end())
            building_.textures[quad.texture] = it->second.device;
    }
    inner_->Draw(quad);
}

void RecordingRenderDevice::ApplyLight(float r, float g, float b) {
    if (recording) {
        DrawOp op;
        op.kind = DrawOp::Kind::Light;
        op.r = r;
        op.g = g;
        op.b = b;
        building_.ops.push_back(op);
    }
    inner_->ApplyLight(r, g, b);
}

void RecordingRenderDevice::EndFrame() {
    // Copied, so LastFrame() stays whole while the next list is built.
    if (recording) last_ = building_;
    inner_->EndFrame();
}

std::optional<Devices> RecordingDeviceFactory::Open(std::int32_t window, bool fullScreen) {
    auto devices = inner_.Open(window, fullScreen);
    // Cleared first, so a failed open leaves null, which LevelPlay::Open() tests.
    render = nullptr;
    if (!devices) return devices;
    auto wrapped = std::make_unique<RecordingRenderDevice>(std::move(devices->render));
    // Borrowed: ownership moves into the returned devices, and the pointer is good only while they
    // keep the wrapper.
    render = wrapped.get();
    devices->render = std::move(wrapped);
    return devices;
}

}  // namespace gw::bench
