// A frame turned into plain SDL calls by frame_generate: the floor the
// engine's own drawing of the same frame is measured against.
#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace gw::bench {

struct GeneratedFrame {
    const char* name;
    int type, level;
    std::uint64_t seed;
    int frame;                  // frames of play before the one drawn
    std::uint64_t fingerprint;  // of the draw list the code was made from
    int quads;                  // in that list
    int textureSlots;           // textures[] must hold this many, indexed by device id
    // Sets each texture's modulation to what the frame leaves it at, so every
    // drawing of the frame finds the same state.
    void (*prepare)(SDL_Texture* const* textures);
    // Clears, draws the frame and presents it.
    void (*draw)(SDL_Renderer* renderer, SDL_Texture* const* textures);
};

extern const GeneratedFrame kFrameLevel1;
extern const GeneratedFrame kFrameLevel30;

}  // namespace gw::bench
