// SDL's software renderer on an 800 x 600 surface of its own, with the
// textures a recorded frame uses made the same way the engine's device made
// them: the ground the generated frames draw on.
#pragma once

#include <map>
#include <vector>

#include "bench/frame/recording_device.h"
#include "engine/devices.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace gw::bench {

class BareRenderer {
public:
    BareRenderer();
    ~BareRenderer();
    BareRenderer(const BareRenderer&) = delete;
    BareRenderer& operator=(const BareRenderer&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    // Textures by device id; false when one cannot be made.
    bool MakeTextures(const std::map<int, TextureSource>& sources, int slots);
    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Texture* const* Textures() const { return textures_.data(); }
    bool ReadFrame(ImageRGBA& out) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
};

}  // namespace gw::bench
