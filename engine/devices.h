// What the engine core asks of the machine: a place to draw quads and a
// mixer. The core keeps every rule; a device only draws and plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace gw {

struct ImageRGBA {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // row-major RGBA, straight alpha
};

struct DeviceTexture {
    int id = 0;
    int width = 0, height = 0;
};

struct QuadDraw {
    int texture = 0;
    // Source rectangle in texels; an empty one means the whole texture.
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    // Destination in virtual-screen pixels (800 x 600, y down), top-left corner.
    float x = 0, y = 0, w = 0, h = 0;
    float alpha = 1;
    float r = 1, g = 1, b = 1;  // colour modulation
    bool flipX = false;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Decodes PNG or JPEG bytes. Smooth textures are filtered when scaled
    // (text); the others are meant to be drawn at their own size.
    virtual std::optional<DeviceTexture> LoadTexture(std::span<const std::uint8_t> encoded, bool smooth) = 0;
    virtual std::optional<DeviceTexture> CreateTexture(const ImageRGBA& image) = 0;
    virtual void DestroyTexture(int id) = 0;

    virtual void BeginFrame() = 0;  // clears the virtual screen to black
    virtual void Draw(const QuadDraw& quad) = 0;
    // Multiplies everything drawn so far by the scene light, once.
    virtual void ApplyLight(float lightR, float lightG, float lightB) = 0;
    virtual void EndFrame() = 0;  // shows the picture
    virtual void Wipe(float r, float g, float b) = 0;
    // The last finished frame, 800 x 600, before it was scaled to a window.
    virtual bool ReadFrame(ImageRGBA& out) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // WAV bytes; 0 when the device cannot use them.
    virtual int LoadSound(std::span<const std::uint8_t> wav) = 0;
    // A long WAV played from its file as it goes, never held whole; 0 when
    // the device cannot, and the sound is then loaded instead.
    virtual int StreamSound(const std::filesystem::path&) { return 0; }
    virtual void FreeSound(int sound) = 0;
    virtual int CreateVoice(int sound) = 0;  // one restartable voice
    virtual void DestroyVoice(int voice) = 0;
    virtual void Play(int voice, int loops) = 0;  // restarts; loops -1 repeats until stopped
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

struct Devices {
    std::unique_ptr<RenderDevice> render;
    std::unique_ptr<AudioDevice> audio;
};

// Makes the devices for an engine opened on a window.
class DeviceFactory {
public:
    virtual ~DeviceFactory() = default;
    virtual std::optional<Devices> Open(std::int32_t window, bool fullScreen) = 0;
};

}  // namespace gw
